// RoboTransformControler: the mission scene's controller on the object tagged "controls".
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Template.h"
#include "engine/math/Vec3.h"

namespace engine {
class AudioSource;
class SceneObject;
class Text;
template <typename T> class TypeBuilder;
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
    ObjectRef Animrobot;              // the transforming robot of a robot-to-vehicle change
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

    // The form the player controls now; missing only before start-up.
    ObjectRef getcurrent_objplayer() const { return current_obj; }

    void onFirstRun() override;
    void onUpdate() override;

    static void describe(engine::TypeBuilder<RoboTransformControler>& b);

  private:
    ObjectRef current_obj;
    engine::Vec3 resetpositon;
    engine::Vec3 resetrotation;
    bool check_objrotation = false;
    int32_t totalcarhit = 0; // the goal
};
