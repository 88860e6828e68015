// RateUS: the rate button's click.
#include "game/services/RateUS.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/services/detail/WrapperButton.h"

// The reference is filled even when no wrapper is found, since bindToWrapper returns the button
// either way.
void RateUS::onFirstRun() {
    RateUSButton = &services_detail::bindToWrapper(*this, "RateUs");
}

void RateUS::describe(engine::TypeBuilder<RateUS>& b) {
    b.privateField("RateUSButton", &RateUS::RateUSButton);
}
