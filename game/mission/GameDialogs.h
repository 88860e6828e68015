// GameDialogs: the mission dialogs on the main camera, with pause and the HUD controls group.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class SceneObject;
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

// The screens around play: pause by the back key or the pause button, the
// success, failed, time's up and game over dialogs (success records progress in
// the persistent store once a scene load), and the buttons that leave the scene.
// Every dialog locks the back key (startmission::again) and stops the countdown.
// The controls, the pause button and the timer background come and go as one
// group: hidden while the robot transforms or takes off and while a dialog is up.
class GameDialogs : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using TextRef = engine::Ref<engine::Text>;

    ObjectRef btn_Paused;
    ObjectRef timebg;
    ObjectRef GameControls; // must hold the transformation and flight buttons
    ObjectRef rcccanvas;    // the car controller's driving panel
    ObjectRef paused;
    ObjectRef success;
    ObjectRef failed;
    ObjectRef timesup;
    ObjectRef gameover;
    ObjectRef DiagetHealth;
    ObjectRef GetMoreNitros;
    ObjectRef DirectionPanal;
    ObjectRef DialogMission;
    ObjectRef zoomSprite;
    engine::Asset<engine::AudioClip> buttonSound; // the click, on this object's audio source
    TextRef finalTime;                            // the elapsed-time label; may be unbound

    // Bound by the scene files; no behaviour reads them.
    ObjectRef Cross;
    TextRef levelnumber;
    ObjectRef LeftJoyStick;
    ObjectRef lvlComplete;
    ObjectRef lvlfail;
    ObjectRef cam;
    TextRef TotalReward;
    TextRef TotalCoins;
    TextRef NoofMissileText;
    TextRef NoOfBulletsText;
    TextRef uiTime;
    int32_t CurrentCoins = 0;
    std::vector<float> ZoomFOVLists;
    int32_t IndexZoom = 0;
    ObjectRef zoomScroll;
    float fovTemp = 0;
    ObjectRef zoomCamera;
    ObjectRef bulletBtn;
    ObjectRef missilesBtn;
    ObjectRef MiniMapCamera;
    std::vector<ObjectRef> enemies;
    ObjectRef enemiesCanvas;
    int32_t maxBullets = 0;
    int32_t maxMissiles = 0;
    static bool isGameOver;
    static bool ads;
    static bool NitroControler;
    static bool zooming;
    static int32_t noOfbullets;
    static int32_t noOfmissiles;

    void ShowUI();
    // Also hides the driving panel, which ShowUI leaves hidden.
    void ClearUI();

    // May be called many times: the dialog and the progress come once a scene load.
    void Dia_Success();
    // Does nothing more than its log line once the mission is won.
    void Dia_Failed();
    void Dia_TimesUp();
    // Leaves the time scale as it is.
    void Dia_GameOver();
    // Shows (true) or hides (false) the pause dialog; the game stays frozen either way.
    void Dia_Paused(bool a);
    void Btn_Resume();
    void Btn_Main();
    void Btn_Restart();
    void Btn_Next();
    void GameResume();
    void cross();
    void Nitrocross();
    void PlayGame();
    // Hides the pause button; shows no advertisement.
    void ShowAdd();
    void InnerView() {}

    void onFirstRun() override;
    void onUpdate() override;

    static void describe(engine::TypeBuilder<GameDialogs>& b);

  private:
    void click();
    void recordProgress(int32_t levelIndex);

    bool diaCalled = false;
    float mtime = 0; // scaled seconds since start-up
    int32_t timeGame = 0;
    int32_t labelledTime = -1; // the second the elapsed-time label shows; -1 before it is written
};
