// PlayerHitPoints: the bar and the figure.
#include "game/combat/PlayerHitPoints.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/DamageManager.h"
#include "game/mission/RoboTransformControler.h"

// Polls the hit points of the player's current form and redraws on a change. The form is looked up
// again each frame, so a switch of form shows up without any notification.
void PlayerHitPoints::onUpdate() {
    const auto& controller = engine::requireOnTagged<RoboTransformControler>(world(), "controls");
    const engine::SceneObject* form = controller.getcurrent_objplayer().get();
    const auto* receiver = form ? form->getComponent<DamageManager>() : nullptr;
    // Below 0 after the killing hit: the bar shows empty, not a negative figure.
    const int32_t hp = receiver ? std::max(receiver->HP, 0) : 0;
    // With shown at -1 and hp at least 0, the first frame draws. A change of fullHP alone waits
    // for the next change of hp.
    if (hp == shown) return;
    shown = hp;
    // The casts keep the fraction: 1500 of 3000 gives 0.5, where integer division would give 0.
    bar->setFillAmount(static_cast<float>(hp) / static_cast<float>(fullHP));
    if (engine::Text* text = label.get()) text->text = engine::cat("HP ", hp);
}

void PlayerHitPoints::describe(engine::TypeBuilder<PlayerHitPoints>& b) {
    b.field("bar", &PlayerHitPoints::bar)
        .field("label", &PlayerHitPoints::label)
        .field("fullHP", &PlayerHitPoints::fullHP)
        .privateField("shown", &PlayerHitPoints::shown);
}
