// TimeController: the time limits, the countdown and its display, the pause button.
#include "game/mission/TimeController.h"

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/mission/GameDialogs.h"
#include "game/mission/GlobalScripts.h"

bool TimeController::isTimeOver = false;
bool TimeController::isGamePaused = false;
bool TimeController::isAttackMode = false;

namespace {
// The second world's missions all have four minutes; the table only reaches index 12.
constexpr int32_t kLimitBeyondTable = 240;
} // namespace

TimeController::TimeController()
    : timeToCompleteLevels{360, 360, 360, 360, 360, 240, 240, 240, 240, 240, 240, 240, 240} {}

int32_t TimeController::timeLimit(int32_t levelIndex) const {
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= timeToCompleteLevels.size())
        return kLimitBeyondTable;
    return timeToCompleteLevels[static_cast<size_t>(levelIndex)];
}

void TimeController::onFirstRun() {
    isAttackMode = false;
    engine::requireComponent<engine::AudioSource>(object()).loop = true;
    timeToCompleteLevel = static_cast<float>(timeLimit(GlobalScripts::CurrLevelIndex));
    checkIt = false;
    // Statics outlive the scene: a pause or a time's up of the last mission
    // must not hold this countdown.
    isTimeOver = false;
    isGamePaused = false;
}

void TimeController::onUpdate() {
    const float left = timeToCompleteLevel;
    // The display shows the time at the start of the frame; a truncating
    // remainder, so never negative while more than -1 s is left.
    const int minutes = std::abs(static_cast<int>(left / 60));
    const int seconds = static_cast<int>(left) % 60;
    if (left >= 0 && !isGamePaused) timeToCompleteLevel = left - time().deltaTime;
    if (timeToCompleteLevel <= static_cast<float>(timeLimit(GlobalScripts::CurrLevelIndex) - 10))
        isAttackMode = true;
    // Once below 0 the countdown stops by itself, so this runs once a mission.
    if (timeToCompleteLevel < 0 && !isTimeOver) {
        engine::requireOnTagged<GameDialogs>(world(), "MainCamera").Dia_TimesUp();
        isTimeOver = true;
    }
    timeTM->text = engine::cat("0", minutes, ":", seconds <= 9 ? "0" : "", seconds);
}

void TimeController::Pasue() {
    engine::requireComponent<GameDialogs>(object()).Dia_Paused(true);
    isGamePaused = true;
    buttonPaused->setActive(false);
    GameControls->setActive(false);
    engine::requireComponent<GameDialogs>(engine::requireByName(world(), "Main Camera")).ClearUI();
    if (engine::SceneObject* zoom = zoomSprite.get()) zoom->setActive(false);
    world().setTimeScale(0);
}

void TimeController::describe(engine::TypeBuilder<TimeController>& b) {
    b.field("timeTM", &TimeController::timeTM)
        .privateField("timeToCompleteLevels", &TimeController::timeToCompleteLevels)
        .field("timeToCompleteLevel", &TimeController::timeToCompleteLevel)
        .field("buttonPaused", &TimeController::buttonPaused)
        .field("GameControls", &TimeController::GameControls)
        .field("zoomSprite", &TimeController::zoomSprite)
        .field("levelnum", &TimeController::levelnum)
        .field("zoomScroll", &TimeController::zoomScroll)
        .privateField("checkIt", &TimeController::checkIt)
        .staticField("isTimeOver", &TimeController::isTimeOver)
        .staticField("isGamePaused", &TimeController::isGamePaused)
        .staticField("isAttackMode", &TimeController::isAttackMode)
        .op("Pasue", &TimeController::Pasue);
}
