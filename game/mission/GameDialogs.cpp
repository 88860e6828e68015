// GameDialogs: HUD group, elapsed time, back key, the dialogs, progress and their buttons.
#include "game/mission/GameDialogs.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/mission/GlobalScripts.h"
#include "game/mission/RoboTransformControler.h"
#include "game/mission/TimeController.h"
#include "game/mission/startmission.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/ZorvantAds.h"

// Counts play time, turns the back key or a move to the background into a pause, and swaps the HUD
// for the mission's dialogs. Three things outside this object carry the paused state:
// startmission::again, TimeController::isGamePaused and the world's time scale. Btn_Resume is what
// puts all three back; the end dialogs are left by loading a scene. diaCalled, cleared on the
// first run, lets a success be recorded once and makes later failures do nothing.
bool GameDialogs::isGameOver = false;
bool GameDialogs::ads = false;
bool GameDialogs::NitroControler = false;
bool GameDialogs::zooming = false;
int32_t GameDialogs::noOfbullets = 0;
int32_t GameDialogs::noOfmissiles = 0;

namespace {

// Every event of the mission goes out as "level_started_" + label + "_" + number.
void analytics(const std::string& label, int number) {
    CustomAnalytics::logLevelStarted(label, std::to_string(number));
}

// Numbers the event with the mission index at the moment of the call; Btn_Main and Btn_Restart
// pass the scene's build index instead.
void analytics(const std::string& label) {
    analytics(label, GlobalScripts::CurrLevelIndex);
}

// Only raises a stored value: replaying a mission must not close missions
// that an earlier success opened.
void raiseTo(std::string_view key, int value) {
    if (engine::store().getInt(key) < value) engine::store().setInt(key, value);
}

} // namespace

void GameDialogs::ShowUI() {
    btn_Paused->setActive(true);
    timebg->setActive(true);
    GameControls->setActive(true);
}

void GameDialogs::ClearUI() {
    GameControls->setActive(false);
    btn_Paused->setActive(false);
    timebg->setActive(false);
    rcccanvas->setActive(false);
}

// The dialogs freeze time, and Btn_Main and Btn_Next load a scene without undoing that, so the
// clock is started here.
void GameDialogs::onFirstRun() {
    world().setTimeScale(1);
    diaCalled = false;
}

void GameDialogs::onUpdate() {
    // Frozen time is not counted, so the label shows seconds of play and not of waiting in a
    // dialog.
    if (time().timeScale != 0) {
        mtime += time().deltaTime;
        // The cast drops the fraction: 12.9 seconds shows as 12.
        timeGame = static_cast<int32_t>(mtime);
        // A scene without the label still counts and still pauses: a fault raised
        // here every frame would also leave the back key dead. The text changes once a second,
        // written into the label's own buffer.
        engine::Text* label = finalTime.get();
        // labelledTime starts at -1, so second 0 also counts as a change and gets written.
        if (label && timeGame != labelledTime) {
            char digits[16];
            // An int32_t needs at most 11 characters with its sign, so 16 are enough and the
            // conversion's error code can be ignored.
            char* end = std::to_chars(digits, digits + sizeof digits, timeGame).ptr;
            label->text.assign("Time recorded: ").append(digits, end).append(" Sec");
            labelledTime = timeGame;
        }
    }
    if (!engine::input().backWentDown() && !engine::input().wentToBackground()) return;
    click();
    // Comes after the click, so the key still sounds while a dialog is up but cannot open a pause
    // over it.
    if (startmission::again) return;
    // Set here because Dia_Paused leaves this flag alone; the lock, the time scale and the hidden
    // HUD it handles itself.
    TimeController::isGamePaused = true;
    btn_Paused->setActive(false);
    Dia_Paused(true);
    world().setTimeScale(0);
    startmission::again = true;
    GameControls->setActive(false);
}

void GameDialogs::click() {
    engine::requireComponent<engine::AudioSource>(object()).playOnce(buttonSound);
}

void GameDialogs::Dia_Success() {
    const int32_t level = GlobalScripts::CurrLevelIndex;
    engine::logInfo("misionsucess");
    engine::logInfo(engine::cat("Tank2", engine::store().getInt("Tank2")));
    engine::logInfo(engine::cat("CurrLevelIndex", level));
    // Stands before the diaCalled check, so the event goes out on every call, including those that
    // show no dialog.
    analytics("GamePlay_Success");
    if (diaCalled) return;
    startmission::again = true;
    // Set before the dialog and the progress, so any further call ends at the check above.
    diaCalled = true;
    ClearUI();
    TimeController::isGamePaused = true;
    success->setActive(true);
    recordProgress(level);
    timebg->setActive(false);
    btn_Paused->setActive(false);
    GameControls->setActive(false);
    engine::logInfo(engine::cat(engine::store().getInt("Cash")));
    world().setTimeScale(0);
}

// k is the zero-based mission index; Tank1, Tank2 and LevelOpen are stored progress. Missions 0 to
// 8 move Tank1 and missions 10 to 18 move Tank2, while 5 to 8 can move both and 9 also touches
// LevelOpen. An index outside 0 to 18 changes nothing.
void GameDialogs::recordProgress(int32_t k) {
    engine::Store& store = engine::store();
    // Advances only from the exact step before: winning mission 2 turns a Tank1 of 3 into 4, while
    // a replay with 5 stored leaves 5.
    if (k >= 0 && k <= 4 && store.getInt("Tank1") == k + 1) store.setInt("Tank1", k + 2);
    engine::logInfo(engine::cat("levelopen", store.getInt("LevelOpen")));
    if (k == 9) {
        // The first world's selection screen reads anything above 9 as all ten open.
        if (store.getInt("Tank1") >= 9) store.setInt("Tank1", 11);
        engine::logInfo(engine::cat("levelopenbefore", store.getInt("LevelOpen")));
        // Lifts a lower value to 2 and keeps a higher one.
        if (store.getInt("LevelOpen") <= 2) store.setInt("LevelOpen", 2);
    }
    engine::logInfo(engine::cat("levelopenafter", store.getInt("LevelOpen")));
    if (k >= 5 && k <= 8) {
        engine::logInfo(engine::cat("inCurrLevelIndex", k));
        // Mission 6 raises Tank1 to at least 8, and moves Tank2 from 2 to 3 only if it stands at
        // exactly 2.
        raiseTo("Tank1", k + 2);
        if (store.getInt("Tank2") == k - 4) store.setInt("Tank2", k - 3);
    }
    // Mission 10 gives at least 2 and mission 18 at least 10.
    if (k >= 10 && k <= 18) raiseTo("Tank2", k - 8);
}

void GameDialogs::Dia_Failed() {
    engine::logInfo("misionfail");
    // A won mission stays won; failing does not set diaCalled, so a later
    // success still shows its dialog over this one.
    if (diaCalled) return;
    // Sent after the check, unlike the success event, so failing a won mission is not reported.
    analytics("GamePlay_Fail");
    TimeController::isGamePaused = true;
    timebg->setActive(false);
    GameControls->setActive(false);
    failed->setActive(true);
    ShowAdd();
    startmission::again = true;
    btn_Paused->setActive(false);
    timebg->setActive(false);
    world().setTimeScale(0);
}

// Leaves diaCalled alone, as a failure does, so a later Dia_Success still runs in full.
void GameDialogs::Dia_TimesUp() {
    analytics("GamePlay_TimeUp");
    stopAllSequences();
    startmission::again = true;
    TimeController::isGamePaused = true;
    world().setTimeScale(0);
    timesup->setActive(true);
    GameControls->setActive(false);
    timebg->setActive(false);
    btn_Paused->setActive(false);
    // Repeats the hiding above and adds rcccanvas, which nothing else in this method hides.
    ClearUI();
    ShowAdd();
}

// Because time is not frozen here, onUpdate goes on counting behind this dialog unless the scale
// was already 0.
void GameDialogs::Dia_GameOver() {
    startmission::again = true;
    TimeController::isGamePaused = true;
    gameover->setActive(true);
    ClearUI();
}

// Hiding the dialog does not resume play: with false it still locks the back key, hides the timer
// background and sets the time scale to 0. The caller has to undo these afterwards.
void GameDialogs::Dia_Paused(bool a) {
    click();
    // Sent on resume too: the event marks both edges of a pause.
    analytics("GamePlay_Pause");
    startmission::again = true;
    timebg->setActive(false);
    world().setTimeScale(0);
    paused->setActive(a);
    // rcccanvas ends up hidden either way: by this line for false, by ClearUI for true.
    rcccanvas->setActive(a);
    if (a) ClearUI();
}

void GameDialogs::Btn_Resume() {
    click();
    // Must come before the lines below, which reverse the freeze and the lock it sets again.
    Dia_Paused(false);
    btn_Paused->setActive(true);
    TimeController::isGamePaused = false;
    world().setTimeScale(1);
    startmission::again = false;
    ShowUI();
    engine::requireOnTagged<engine::AudioSource>(world(), "MainCamera").play();
    engine::logInfo("Hide Resume");
    // The wrapper may be absent; resuming must work without it.
    if (ZorvantAds* adsWrapper = ZorvantAds::Instance()) adsWrapper->HideBanner();
    // The car group's driving panel is rcccanvas: hidden by the pause and not
    // brought back by ShowUI, a touch player could no longer drive.
    engine::requireOnTagged<RoboTransformControler>(world(), "controls").showDrivingPanel();
}

void GameDialogs::Btn_Main() {
    analytics("The City 1_Home", engine::scenes().activeSceneBuildIndex());
    click();
    // A build index, so reordering the scene list changes where this button leads.
    engine::scenes().load(2);
}

void GameDialogs::Btn_Restart() {
    const int buildIndex = engine::scenes().activeSceneBuildIndex();
    analytics("The City 1_Restart", buildIndex);
    click();
    world().setTimeScale(1);
    engine::scenes().load(buildIndex);
}

void GameDialogs::Btn_Next() {
    analytics("GamePlay_Next");
    click();
    engine::scenes().load("PlayerSelection");
}

// Closes the two offer panels and brings the HUD back, but touches neither the time scale nor the
// pause flags; Btn_Resume does that.
void GameDialogs::GameResume() {
    click();
    GetMoreNitros->setActive(false);
    btn_Paused->setActive(true);
    DiagetHealth->setActive(false);
    timebg->setActive(true);
    ShowUI();
    GameControls->setActive(true);
    zoomSprite->setActive(true);
}

// Turning down the health offer counts as failing, except after a win, when Dia_Failed returns
// early and only the panel closes.
void GameDialogs::cross() {
    click();
    DiagetHealth->setActive(false);
    Dia_Failed();
}

// Turning down the nitro offer costs nothing: play goes on through GameResume.
void GameDialogs::Nitrocross() {
    click();
    GetMoreNitros->setActive(false);
    GameResume();
}

void GameDialogs::PlayGame() {
    DirectionPanal->setActive(false);
    DialogMission->setActive(true);
}

void GameDialogs::ShowAdd() {
    btn_Paused->setActive(false);
}

// The quoted names are separate from the members, so renaming a member need not change its
// registered name. labelledTime is left out, being only a note of what the label last showed.
void GameDialogs::describe(engine::TypeBuilder<GameDialogs>& b) {
    using Self = GameDialogs;
    b.field("btn_Paused", &Self::btn_Paused)
        .field("timebg", &Self::timebg)
        .field("GameControls", &Self::GameControls)
        .field("rcccanvas", &Self::rcccanvas)
        .field("paused", &Self::paused)
        .field("success", &Self::success)
        .field("failed", &Self::failed)
        .field("timesup", &Self::timesup)
        .field("gameover", &Self::gameover)
        .field("DiagetHealth", &Self::DiagetHealth)
        .field("GetMoreNitros", &Self::GetMoreNitros)
        .field("DirectionPanal", &Self::DirectionPanal)
        .field("DialogMission", &Self::DialogMission)
        .field("zoomSprite", &Self::zoomSprite)
        .field("buttonSound", &Self::buttonSound)
        .field("finalTime", &Self::finalTime)
        .privateField("diaCalled", &Self::diaCalled)
        .privateField("mtime", &Self::mtime)
        .privateField("timeGame", &Self::timeGame)
        .field("Cross", &Self::Cross)
        .field("levelnumber", &Self::levelnumber)
        .field("LeftJoyStick", &Self::LeftJoyStick)
        .field("lvlComplete", &Self::lvlComplete)
        .field("lvlfail", &Self::lvlfail)
        .field("cam", &Self::cam)
        .field("TotalReward", &Self::TotalReward)
        .field("TotalCoins", &Self::TotalCoins)
        .field("NoofMissileText", &Self::NoofMissileText)
        .field("NoOfBulletsText", &Self::NoOfBulletsText)
        .field("uiTime", &Self::uiTime)
        .field("CurrentCoins", &Self::CurrentCoins)
        .field("ZoomFOVLists", &Self::ZoomFOVLists)
        .field("IndexZoom", &Self::IndexZoom)
        .field("zoomScroll", &Self::zoomScroll)
        .field("fovTemp", &Self::fovTemp)
        .field("zoomCamera", &Self::zoomCamera)
        .field("bulletBtn", &Self::bulletBtn)
        .field("missilesBtn", &Self::missilesBtn)
        .field("MiniMapCamera", &Self::MiniMapCamera)
        .field("enemies", &Self::enemies)
        .field("enemiesCanvas", &Self::enemiesCanvas)
        .field("maxBullets", &Self::maxBullets)
        .field("maxMissiles", &Self::maxMissiles)
        .staticField("isGameOver", &Self::isGameOver)
        .staticField("ads", &Self::ads)
        .staticField("NitroControler", &Self::NitroControler)
        .staticField("zooming", &Self::zooming)
        .staticField("noOfbullets", &Self::noOfbullets)
        .staticField("noOfmissiles", &Self::noOfmissiles)
        .op("ShowUI", &Self::ShowUI)
        .op("ClearUI", &Self::ClearUI)
        .op("Dia_Success", &Self::Dia_Success)
        .op("Dia_Failed", &Self::Dia_Failed)
        .op("Dia_TimesUp", &Self::Dia_TimesUp)
        .op("Dia_GameOver", &Self::Dia_GameOver)
        .op("Dia_Paused", &Self::Dia_Paused)
        .op("Btn_Resume", &Self::Btn_Resume)
        .op("Btn_Main", &Self::Btn_Main)
        .op("Btn_Restart", &Self::Btn_Restart)
        .op("Btn_Next", &Self::Btn_Next)
        .op("GameResume", &Self::GameResume)
        .op("cross", &Self::cross)
        .op("Nitrocross", &Self::Nitrocross)
        .op("PlayGame", &Self::PlayGame)
        .op("ShowAdd", &Self::ShowAdd)
        .op("InnerView", &Self::InnerView);
}
