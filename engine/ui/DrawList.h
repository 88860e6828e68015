// DrawList: the draw commands of one frame, kept between frames so that refilling it reuses memory.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/DrawCommand.h"

namespace engine {

class DrawList {
  public:
    // A fresh command at the end (its strings keep their capacity from earlier frames).
    DrawCommand& add();
    void clear() { count = 0; }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const DrawCommand& operator[](size_t i) const { return slots[i]; }
    const DrawCommand* begin() const { return slots.data(); }
    const DrawCommand* end() const { return slots.data() + count; }

  private:
    std::vector<DrawCommand> slots;
    size_t count = 0;
};

} // namespace engine
