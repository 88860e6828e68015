// The data model, operations and timed sequences of both mission selection screens, under the
// same names on each.
#pragma once

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "game/menus/MissionSelection.h"

// Describes the shared selection screen once for both twins: each twin's describe passes its own
// builder, and the member pointers all refer to MissionSelection. Being a template, the body has
// to be visible where the twins instantiate it, hence its place in a header. The names given to
// the two sequences must match the strings passed to startSequence, or the slide-ins and the
// mission load would not be found.
template <typename T> void MissionSelection::describeFields(engine::TypeBuilder<T>& b) {
    using Self = MissionSelection;
    b.field("levelsContent", &Self::levelsContent)
        .field("levelOpen", &Self::levelOpen)
        .field("firsHalfLevel", &Self::firsHalfLevel)
        .field("secondhalflevel", &Self::secondhalflevel)
        .field("startdelay", &Self::startdelay)
        .field("Delay", &Self::Delay)
        .field("leftbutton", &Self::leftbutton)
        .field("Rightbutton", &Self::Rightbutton)
        .field("loading", &Self::loading)
        .field("myslider", &Self::myslider)
        .field("buttonSound", &Self::buttonSound)
        .privateField("lenghtoflevels", &Self::lenghtoflevels)
        .privateField("mslider", &Self::mslider)
        .privateField("missionLoading", &Self::missionLoading)
        .op("levels", &Self::levels)
        .op("OnBtnBack", &Self::OnBtnBack)
        .op("SecondAnimation", &Self::SecondAnimation)
        .op("FirstAnimation", &Self::FirstAnimation)
        .op("startAnimation", &Self::startAnimation)
        .op("OnLoading", &Self::OnLoading)
        .sequence("levelAnimation", &Self::levelAnimation)
        .sequence("LoadScene", &Self::LoadScene);
}
