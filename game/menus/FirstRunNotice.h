// FirstRunNotice: what the game keeps on the device, read once before the first main menu.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// The notice's continue button: remembers that the player has read the notice (the stored
// "NoticeRead" = 1, which the splash reads) and loads `menuScene`.
class FirstRunNotice : public engine::Component {
  public:
    std::string menuScene;

    void Continue();

    static void describe(engine::TypeBuilder<FirstRunNotice>& b);
};

// The store key of the notice read.
inline constexpr const char* kNoticeReadKey = "NoticeRead";
