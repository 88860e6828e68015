// RoboTransformControler: the lock messages of the leopard, the bike and the aircraft.
#include "game/mission/RoboTransformControler.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

void RoboTransformControler::locktext(const std::string& setobj) {
    if (setobj == "leopard") {
        lockText->object().setActive(true);
        lockText->text = "Will be unlocked at level 2";
        callLater("ShowText1", 2.0f);
    } else if (setobj == "bike") {
        lockText->text = "Will be unlocked at level 3";
        lockText->object().setActive(true);
        callLater("ShowText1", 2.0f);
    }
}

void RoboTransformControler::ShowText1() {
    lockText->object().setActive(false);
}

void RoboTransformControler::TextSnake() {
    // ShowText1 is a plain operation, not a timed sequence: it runs once, now.
    ShowText1();
}

engine::Sequence RoboTransformControler::ShowText2() {
    showText2->setActive(true);
    co_await engine::waitSeconds(2);
    showText2->setActive(false);
}

void RoboTransformControler::off_heliplanetext() {
    UnlockHeliplane_text->setActive(false);
}
