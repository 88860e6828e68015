// MoreGames: the more-games button's click.
#include "game/services/MoreGames.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/services/detail/WrapperButton.h"

// Looks the wrapper up once, at first run; bindToWrapper returns the button whether or not a click
// call was added.
void MoreGames::onFirstRun() {
    MoreAppsButton = &services_detail::bindToWrapper(*this, "MoreApps");
}

void MoreGames::describe(engine::TypeBuilder<MoreGames>& b) {
    b.privateField("MoreAppsButton", &MoreGames::MoreAppsButton);
}
