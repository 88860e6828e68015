// MissionSelection: the open missions, the page slides, a mission chosen and its loading bar.
#include "game/menus/MissionSelection.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/kits/Tween.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/menus/detail/MenuSteps.h"
#include "game/mission/GlobalScripts.h"

namespace {

// Runs a mission selection screen from its first frame to the start of a mission. onFirstRun
// repairs the stored count, unlocks that many buttons and starts the first slide-in; the page
// operations then change the range firsHalfLevel to secondhalflevel and start levelAnimation
// again. A pressed mission goes through levels, which records the index and starts LoadScene. That
// sequence holds the loaded scene back until the bar is full.
constexpr const char* kMissionScene = "The City 1";
constexpr engine::Vec3 kOutOfView{1572, 0, 0};
constexpr float kSlideSeconds = 0.5f;
constexpr float kBarPerSecond = 0.2f;

// Raises an error when the button has no RectTransform. Ignoring the time scale keeps a slide
// moving even while the game is frozen.
void slide(engine::SceneObject& button, engine::Vec3 target, engine::Ease ease) {
    engine::TweenDef def;
    def.durationSeconds = kSlideSeconds;
    def.ease = ease;
    def.ignoreTimeScale = true;
    engine::tweenAnchoredPosition(engine::requireComponent<engine::RectTransform>(button), target,
                                  def);
}

} // namespace

// Only a reference to worldValues is kept, so the caller's MissionWorld must outlive the
// component.
MissionSelection::MissionSelection(const MissionWorld& worldValues, float startDelay)
    : startdelay(startDelay), values(worldValues) {}

void MissionSelection::onFirstRun() {
    world().setTimeScale(1);
    // The scene's firsHalfLevel serves first as the last index of the opening page: 4 there gives
    // the range 0 to 4. The copy must come before the reset to 0.
    secondhalflevel = firsHalfLevel;
    firsHalfLevel = 0;
    startSequence("levelAnimation");
    Rightbutton->setActive(false);
    // Logged before the repair, so a stored 0 is logged as 0 although one mission then opens.
    engine::logInfo(engine::cat(values.countLogLine, engine::store().getInt(values.countKey)));
    // The cap of 10 matches the ten buttons; levelsContent must hold at least levelOpen entries
    // for unlock.
    levelOpen = menus_detail::normaliseStored(values.countKey, values.fullFrom, 10);
    menus_detail::unlock(levelsContent, levelOpen);
}

engine::Sequence MissionSelection::levelAnimation() {
    co_await engine::waitSeconds(startdelay);
    // The range is read anew at every step: a page change meanwhile moves this slide-in too.
    for (int32_t i = firsHalfLevel; i <= secondhalflevel; ++i) {
        slide(engine::arrayEntry(levelsContent, static_cast<size_t>(i)), {0, 0, 0},
              engine::Ease::Spring);
        co_await engine::waitSeconds(Delay);
    }
}

void MissionSelection::slideOut(int32_t index, engine::Ease ease) {
    slide(engine::arrayEntry(levelsContent, static_cast<size_t>(index)), kOutOfView, ease);
}

void MissionSelection::SecondAnimation() {
    // The new range is set before the loop, which uses firsHalfLevel as its bound and so sends out
    // buttons 0 to 5.
    firsHalfLevel = 5;
    secondhalflevel = 9;
    // Button 5 goes out too; the slide-in below brings it back.
    for (int32_t i = 0; i <= firsHalfLevel; ++i)
        slideOut(i, engine::Ease::InOut);
    startdelay = 0.2f;
    Rightbutton->setActive(true);
    leftbutton->setActive(false);
    startSequence("levelAnimation");
}

// The loop needs the old secondhalflevel: coming from the second page it is 9, so all ten buttons
// go out before 0 to 4 return. Setting the range first would leave 5 to 9 in place.
void MissionSelection::FirstAnimation() {
    for (int32_t i = 0; i <= secondhalflevel; ++i)
        slideOut(i, engine::Ease::Spring);
    startdelay = 0.2f;
    firsHalfLevel = 0;
    secondhalflevel = 4;
    Rightbutton->setActive(false);
    leftbutton->setActive(true);
    startSequence("levelAnimation");
}

// Slides in an inclusive range without sliding anything out or switching the arrows; startdelay
// keeps its last value. Nothing slides when value1 is greater than value2.
void MissionSelection::startAnimation(int32_t value1, int32_t value2) {
    firsHalfLevel = value1;
    secondhalflevel = value2;
    startSequence("levelAnimation");
}

void MissionSelection::levels(int32_t n) {
    // One mission load a screen: a second press would start a second load and overwrite the
    // mission the first one is loading for.
    if (missionLoading) {
        engine::logInfo(engine::cat("levels ", n, ": a mission is already loading; ignored"));
        return;
    }
    menus_detail::click(*this, buttonSound);
    loading->setActive(true);
    GlobalScripts::CurrLevelIndex = n;
    // No method of this class clears the flag, so the first choice holds for the life of the
    // screen.
    missionLoading = true;
    startSequence("LoadScene");
    // The event is the same for every n, for example "level_started_Select_Mission1"; it names the
    // world, not the mission.
    menus_detail::analytics("Select", values.selectedNumber);
}

engine::Sequence MissionSelection::LoadScene() {
    co_await engine::nextFrame();
    const std::shared_ptr<engine::AsyncLoad> load = engine::scenes().loadAsync(kMissionScene);
    // Keeps the new scene from taking over as soon as it is loaded; the loop below lifts this.
    load->allowActivation = false;
    engine::logInfo(engine::cat("Pro :", load->progress()));
    while (!load->isDone()) {
        engine::Slider& bar = *myslider;
        // From 0 the bar needs 5 seconds at time scale 1 (5 x 0.2 = 1), and it stands still at
        // time scale 0.
        bar.setValue(bar.value() + time().deltaTime * kBarPerSecond);
        // Both conditions must hold, so a fast load still waits for the bar. The exact comparison
        // with 1 works only if the slider stops at a maximum of 1.
        if (load->progress() >= 0.9f && bar.value() == 1.0f) load->allowActivation = true;
        co_await engine::nextFrame();
    }
}

void MissionSelection::OnBtnBack() {
    menus_detail::analytics("Select", "Back");
    menus_detail::click(*this, buttonSound);
    engine::scenes().load("LevelSelection");
}

// Bypasses the loading bar and the missionLoading check, and leaves GlobalScripts::CurrLevelIndex
// as it was.
void MissionSelection::OnLoading() {
    engine::scenes().load(kMissionScene);
    world().setTimeScale(1);
}
