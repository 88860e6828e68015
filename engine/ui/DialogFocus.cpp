// DialogFocus: the focused button, and moving the focus between places on screen.
#include "engine/ui/DialogFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

// Keeps the enabled dialogs in one process-wide list, which onEnable and onDisable maintain, and
// works out where the focus is and where it goes. focusedButton falls back from the button moved
// to, to the configured one, and then to a search of the hierarchy. nextFocus works on rectangles
// alone, so its caller has to map the returned index back to a button.
std::vector<DialogFocus*>& dialogs() {
    static std::vector<DialogFocus*> list;
    return list;
}

// Depth first, an object before its children, without looking at active or enabled state.
Button* firstButtonUnder(SceneObject& o) {
    if (auto* b = o.getComponent<Button>()) return b;
    for (SceneObject* child : o.children()) {
        if (Button* b = firstButtonUnder(*child)) return b;
    }
    return nullptr;
}

} // namespace

namespace detail {
std::span<DialogFocus* const> enabledDialogs() {
    // The span views the list itself, so a dialog that comes on or goes off while a caller
    // iterates can invalidate it.
    return dialogs();
}
} // namespace detail

Button* DialogFocus::focusedButton() const {
    if (Button* b = focused.get()) return b;
    if (Button* b = firstButton.get()) return b;
    return firstButtonUnder(object());
}

void DialogFocus::onEnable() {
    focused = nullptr;
    dialogs().push_back(this);
}

void DialogFocus::onDisable() {
    std::erase(dialogs(), this);
}

int nextFocus(std::span<const Rect> places, std::optional<Rect> from, FocusMove move) {
    if (places.empty()) return -1;
    if (!from) return 0;
    const Vec2 start = from->center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < places.size(); ++i) {
        const Vec2 d = places[i].center() - start; // screen pixels, y downwards
        float along = 0, across = 0;
        switch (move) {
        case FocusMove::Up:
            along = -d.y, across = d.x;
            break;
        case FocusMove::Down:
            along = d.y, across = d.x;
            break;
        case FocusMove::Left:
            along = -d.x, across = d.y;
            break;
        case FocusMove::Right:
            along = d.x, across = d.y;
            break;
        }
        // Half a pixel of slack: two buttons in one row are not above one another, and the
        // place moved from is not in any direction.
        if (along < 0.5f) continue;
        // Moving right, a centre 100 right and level scores 100, while one 60 right and 30 down
        // scores 120, so the farther one wins.
        const float score = along + 2 * std::fabs(across);
        // Strictly less, so of equal scores the earlier place wins.
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void DialogFocus::describe(TypeBuilder<DialogFocus>& b) {
    b.field("firstButton", &DialogFocus::firstButton)
        .field("focusColor", &DialogFocus::focusColor)
        .field("focusWidth", &DialogFocus::focusWidth)
        .privateField("focused", &DialogFocus::focused);
}

} // namespace engine
