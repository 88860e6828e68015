// SplashScreen: the game's title on screen for a moment, then the first-run notice or the menu.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
template <typename T> class TypeBuilder;
}

// After `seconds` of unscaled time (a frozen game left behind does not hold the title up) it
// loads `noticeScene` while the player has not yet read the first-run notice (the stored
// "NoticeRead" is 0), and `menuScene` once they have. It leaves once.
class SplashScreen : public engine::Component {
  public:
    float seconds = 1.5f;
    std::string noticeScene;
    std::string menuScene;

    void onUpdate() override;

    static void describe(engine::TypeBuilder<SplashScreen>& b);

  private:
    float shownSeconds = 0;
    bool isLeaving = false;
};
