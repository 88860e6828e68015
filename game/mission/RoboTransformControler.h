// RoboTransformControler: the mission scene's controller on the object tagged "controls".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Template.h"
#include "engine/math/Vec3.h"

namespace mission_detail {
struct CameraView;
} // namespace mission_detail

namespace engine {
class AudioSource;
class Joystick;
class SceneObject;
class Text;
template <typename T> class TypeBuilder;
enum class JoystickProperty;
enum class JoystickAxisInfluence;
} // namespace engine

// Sets the scene up for the mission in GlobalScripts::CurrLevelIndex and
// carries the state the other mission components share. Every reference is
// bound in the scene files; set-up only switches on what the level needs, so
// lock covers and groups start inactive there.
class RoboTransformControler : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using TextRef = engine::Ref<engine::Text>;

    // Forms and their presentation. players: robot, car group, bike, helicopter, plane.
    std::vector<ObjectRef> players;
    std::vector<ObjectRef> playercams;   // the robot's camera target, the transformation view
    std::vector<ObjectRef> playercanvas; // driving panels: car group, bike
    std::vector<ObjectRef> transformeffects;
    std::vector<ObjectRef> flyuibtns; // take-off button, landing button
    ObjectRef Animrobot;              // the transforming robot shown during every change
    ObjectRef p_joystick;

    // Level content: Mode1 for levels 0-9, Mode2 for 10-19, targets 0-4 for the
    // first world and 5 for the whole second; of Playerpos only the pose counts.
    std::vector<ObjectRef> Mode1;
    std::vector<ObjectRef> Mode2;
    std::vector<ObjectRef> targets;
    std::vector<ObjectRef> Playerpos;

    // HUD, messages and lock covers.
    TextRef statement;
    ObjectRef missionStatement; // the briefing panel, up for the first 5 seconds
    TextRef totalstatementtext;
    TextRef TotalCarstext;
    TextRef leveltext;
    TextRef completed;
    TextRef lockText;
    ObjectRef UnlockHeliplane_text;
    ObjectRef showText1;
    ObjectRef showText2;
    ObjectRef Snakebtn; // covers the "leopard" button while it is locked
    ObjectRef Carbtn;   // covers the "bike" button while it is locked
    ObjectRef Mapplayer;
    engine::Ref<engine::AudioSource> audio;
    engine::Asset<engine::AudioClip> transformsound;

    // Shared by every component of the mission scene; start-up resets flymode
    // and carshitcount so nothing carries over from an earlier mission.
    static bool flymode;
    static int32_t carshitcount; // enemies destroyed; never above the goal for longer than a frame
    static int32_t itscount;
    static bool Checkk;

    void Show1();
    void Show2();
    void levelselection();
    void settext();
    void offplayerrcccanvas();
    engine::Sequence MissionStatement();

    // Changing form. The buttons pass "robot", "car", "truck", "leopard", "bike",
    // "helicopter" or "plane"; any other name is refused with a logged error. Every change lands
    // first; after a landing the change waits until the form stands on the ground (the latest
    // request wins; a take-off drops it).
    void start_transformationto_Obj(const std::string& setobj);
    void transform_robotoobj(const std::string& setobj);
    void transform_objto_obj(const std::string& setobj);
    engine::Sequence starttransformation(std::string setobj);  // robot to vehicle, about 2.5 s
    engine::Sequence starttransformation2(std::string setobj); // vehicle to any form, 3.5 s
    void playtransformsound();

    // Take-off (true) and landing (false); every change lands first.
    void onflymode(bool flybool);
    void off_playeruptranslate();
    void off_playertranslate();
    void off_alltranslate();

    // Lock messages.
    void locktext(const std::string& setobj);
    void ShowText1();
    void TextSnake();
    engine::Sequence ShowText2();
    void off_heliplanetext();

    // Bound by the scene files; they do nothing.
    void start_transformto_Robo() {}
    void curr_P_flysetting() {}
    void curr_P_nonflysetting() {}

    // The form the player controls now; missing only before start-up.
    ObjectRef getcurrent_objplayer() const { return current_obj; }
    // The form's name as the player sees it: in the car group, the model shown. Needs the form
    // (getcurrent_objplayer).
    std::string_view shownFormName() const;

    // Firing and the goal. Every shot schedules a goal check 6 seconds later;
    // the check opens the success dialog once carshitcount has reached the goal.
    void onfire();
    void onfirewithweaponsystem();
    void updatecarhittext();

    // The car group's driving panel back after a pause, when the current form
    // is a car on the ground and no change is under way.
    void showDrivingPanel();

    void onFirstRun() override;
    void onUpdate() override;

    static void describe(engine::TypeBuilder<RoboTransformControler>& b);

  private:
    class ChangeHold;
    engine::Joystick& joystick() const;
    void setJoystickVertical(engine::JoystickProperty property,
                             engine::JoystickAxisInfluence along);
    void cameraTo(engine::SceneObject& target, float distance, float height);
    // The camera on the settled form in `slot` (the robot's camera target for the robot).
    void cameraOnForm(size_t slot, mission_detail::CameraView view);
    // The end of a change: current_obj, already the new form's object, shown where it appears
    // with its panel or the stick.
    void showForm(std::string_view setobj);
    // Shows Animrobot where the change happens, in the shape `from`, to change into `to`.
    void showFoldingRobot(std::string_view from, std::string_view to);
    void showEffects(engine::Vec3 offset, bool isShown);
    void showCarModel(std::string_view setobj);
    void finishChange();
    // Gravity on or off for the current form, its velocity cleared when off so that it
    // neither keeps a fall nor drifts.
    void setFormGravity(bool isOn);
    // After a landing, until the form stands: then the change asked for meanwhile, if any.
    void followLanding();

    ObjectRef current_obj;
    engine::Vec3 resetpositon;
    engine::Vec3 resetrotation;
    bool check_objrotation = false;
    int32_t totalcarhit = 0; // the goal
    // A change under way: requests are refused until it ends. Held by the running
    // sequence, so a sequence stopped or failed part-way lets go of it too.
    bool isChanging = false;
    // Climb ends scheduled by take-offs and not run yet; only the last one ends
    // the climb, and none once the form has landed.
    int pendingClimbEnds = 0;
    // An aircraft that appeared high up hovers, gravity off, until the stick first moves,
    // a take-off or a landing.
    bool isHovering = false;
    // From a landing until the form stands on the ground; a change asked for meanwhile waits
    // for it there.
    bool isLanding = false;
    std::string pendingChange;
    double landedAt = 0;                           // game clock
    double standingSince = 0;                      // game clock: the form has held its height since
    float lastHeight = 0;                          // the form's, a frame ago
    static constexpr float kRestingSpeed = 0.3f;   // m/s up or down
    static constexpr double kSettleSeconds = 0.25; // at one height before it counts
    static constexpr double kLongestFallSeconds = 8.0; // from 160 m, with room to spare
};
