// FormSound: the clip a form's speed picks, the margin that keeps a wavering speed on one clip,
// the engine's pitch gliding with the speed, the landing at the end of a fall, and silence without
// the form or outside a flight.
#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/control/FormSound.h"
#include "tests/game/control/ControlTestSupport.h"

namespace controltest {
namespace {

class FormSoundTest : public ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        std::string recipes;
        for (const char* name : {"idle", "low", "mid", "high", "thud"}) {
            recipes += engine::cat(recipes.empty() ? "" : ", ", "\"", name,
                                   "\": {\"duration\": 0.2, \"layers\": [{\"wave\": \"noise\"}]}");
        }
        ASSERT_TRUE(engine::audioOutput().clips().loadText(
            engine::cat("{\"sounds\": {", recipes, "}}"), "form-sound-test.json"));
        form = &world.createObject("car");
        engine::SceneObject& speaker = world.createObject("CarEngineSound");
        audio = &speaker.addComponent<engine::AudioSource>();
        sound = &speaker.addComponent<FormSound>();
        sound->form = form;
        sound->levels = {{"idle"}, {"low"}, {"mid"}, {"high"}};
        sound->topSpeed = 40; // 10 m/s a step
        sound->landing = {"thud"};
        world.start(std::vector<engine::SceneObject*>{form, &speaker});
        frames(1);
    }
    // Frames at `speed` metres a second along z (or downwards), at 60 a second.
    void drive(float speed, int count = 10, bool isFalling = false) {
        for (int i = 0; i < count; ++i) {
            const engine::Vec3 step = isFalling ? engine::Vec3{0, -speed * kFrame, 0}
                                                : engine::Vec3{0, 0, speed * kFrame};
            form->setPosition(form->position() + step);
            frames(1);
        }
    }
    int level() const { return std::get<int>(sound->type().findField("level")->get(sound, 0)); }

    engine::SceneObject* form = nullptr;
    engine::AudioSource* audio = nullptr;
    FormSound* sound = nullptr;
};

TEST_F(FormSoundTest, TheSpeedPicksTheClipAndAWaveringSpeedKeepsIt) {
    struct Step {
        float speed;
        int expected;
        const char* clip;
    };
    // A step is 10 m/s; a clip holds until the speed is 1.5 m/s past its own step.
    const Step steps[] = {{0, 0, "idle"}, {15, 1, "low"}, {21, 1, "low"},  {23, 2, "mid"},
                          {19, 2, "mid"}, {18, 1, "low"}, {80, 3, "high"}, {2, 0, "idle"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(engine::cat("at ", s.speed, " m/s"));
        drive(s.speed);
        EXPECT_EQ(level(), s.expected);
        EXPECT_EQ(audio->clip.name, s.clip);
        EXPECT_TRUE(audio->loop);
    }
}

TEST_F(FormSoundTest, TheEnginesPitchRisesWithTheSpeedSmoothlyAndWithoutSteps) {
    sound->levels = {{"idle"}};
    sound->topPitch = 2.8f;
    drive(0, 30);
    EXPECT_NEAR(audio->pitch, 1, 1e-4f) << "a standing form plays the loop at its own pitch";
    // Speeding up evenly from 0 to past the top speed over 4 s: the pitch never falls, never
    // leaps, and ends at the top pitch.
    float previous = audio->pitch;
    float largestStep = 0;
    for (int frame = 0; frame < 240; ++frame) {
        drive(60.0f * static_cast<float>(frame) / 240.0f, 1);
        EXPECT_GE(audio->pitch, previous - 1e-5f) << "frame " << frame;
        largestStep = std::max(largestStep, audio->pitch - previous);
        previous = audio->pitch;
    }
    EXPECT_LT(largestStep, 0.05f);
    drive(60, 60);
    EXPECT_NEAR(audio->pitch, 2.8f, 0.01f) << "held at the top pitch from topSpeed on";
    EXPECT_EQ(soundsStarted("idle"), 1) << "one loop all the way: no clip restarts";
}

TEST_F(FormSoundTest, AFallThatStopsLandsOnceAndAPausedFrameChangesNothing) {
    drive(12, 20, true);
    EXPECT_EQ(soundsStarted("thud"), 0) << "still falling";
    drive(0, 5);
    EXPECT_EQ(soundsStarted("thud"), 1);
    frames(3, 0);
    EXPECT_EQ(soundsStarted("thud"), 1);
    EXPECT_EQ(level(), 0);
}

TEST_F(FormSoundTest, SilentWithoutTheFormAndOutsideAFlightWhenOnlyInFlight) {
    form->setActive(false);
    frames(2);
    EXPECT_EQ(level(), -1);
    EXPECT_FALSE(audio->isPlaying);
    form->setActive(true);
    sound->onlyInFlight = true;
    drive(35);
    EXPECT_EQ(level(), -1);
    RoboTransformControler::flymode = true;
    drive(35);
    EXPECT_EQ(level(), 3);
    EXPECT_TRUE(audio->isPlaying);
}

} // namespace
} // namespace controltest
