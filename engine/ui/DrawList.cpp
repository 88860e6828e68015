// Reusing draw command slots from frame to frame.
#include "engine/ui/DrawList.h"

namespace engine {

DrawCommand& DrawList::add() {
    if (count == slots.size()) slots.emplace_back();
    DrawCommand& c = slots[count++];
    std::string sprite = std::move(c.sprite);
    std::string text = std::move(c.text);
    sprite.clear();
    text.clear();
    c = DrawCommand{};
    c.sprite = std::move(sprite);
    c.text = std::move(text);
    return c;
}

} // namespace engine
