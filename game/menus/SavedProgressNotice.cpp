// SavedProgressNotice: the store's one-time notice on a panel.
#include "game/menus/SavedProgressNotice.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/InputState.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"

void SavedProgressNotice::onFirstRun() {
    // Both first: a scene fault must not use up the one notice unseen.
    engine::Text& shownText = *label;
    engine::SceneObject& shownPanel = *panel;
    std::string notice = engine::store().takeNotice();
    if (notice.empty()) return;
    shownText.text = std::move(notice);
    shownPanel.setActive(true);
}

void SavedProgressNotice::onUpdate() {
    if (engine::input().backReleased() && panel->isActiveInScene()) Close();
}

void SavedProgressNotice::Close() {
    panel->setActive(false);
}

void SavedProgressNotice::describe(engine::TypeBuilder<SavedProgressNotice>& b) {
    b.field("panel", &SavedProgressNotice::panel)
        .field("label", &SavedProgressNotice::label)
        .op("Close", &SavedProgressNotice::Close);
}
