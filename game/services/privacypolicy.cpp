// privacypolicy: the panel's two turns.
#include "game/services/privacypolicy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

// Switches the panel between open and closed by setting the same three objects active or inactive,
// each handler the exact reverse of the other. The states are set outright rather than toggled, so
// a repeated click leaves everything as it is.
void privacypolicy::OnPrivacyButtonClicked() {
    scrollview->setActive(true);
    crossbt->setActive(true);
    privacyButton->setActive(false);
}

void privacypolicy::OnExitButtonClicked() {
    scrollview->setActive(false);
    crossbt->setActive(false);
    privacyButton->setActive(true);
}

void privacypolicy::describe(engine::TypeBuilder<privacypolicy>& b) {
    b.field("scrollview", &privacypolicy::scrollview)
        .field("crossbt", &privacypolicy::crossbt)
        .field("privacyButton", &privacypolicy::privacyButton)
        .op("OnPrivacyButtonClicked", &privacypolicy::OnPrivacyButtonClicked)
        .op("OnExitButtonClicked", &privacypolicy::OnExitButtonClicked);
}
