// AudioSource on the recording mixer: timing, one-shots, recordings, missing clips, placement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

// Plays sounds through AudioSource components and checks what reaches a RecordingMixer, which
// keeps its voices in memory. A test starts a sound, run() steps the world frame by frame so that
// the AudioSystem can update the mix and notice endings, and the test then reads the mixer's
// voices or the recorded list of started clips. The audio output and the recordings are global, so
// the fixture resets them before each test. The last two tests cover audio start-up and the clip
// library.
constexpr float kFrame = 1.0f / 60.0f;

// The run() times in the tests lean on these lengths: 0.2 s leaves a blip sounding and outlasts a
// tick, and 0.6 s covers a full pass of hum.
constexpr const char* kRecipes = R"({"sounds": {
    "blip": {"duration": 0.25, "layers": [{"wave": "sine", "frequency": 600, "decay": 0.2}]},
    "tick": {"duration": 0.05, "layers": [{"wave": "noise", "decay": 0.03}]},
    "hum": {"duration": 0.5, "loop": true, "layers": [{"wave": "saw", "frequency": 110, "step": 0.25, "decay": 0.2}]}
}})";

class ErrorCapture {
  public:
    ErrorCapture()
        : sinkId(addLogSink([this](LogLevel level, std::string_view line) {
              if (level == LogLevel::Error) lines.emplace_back(line);
          })) {}
    // The callback holds this and the destructor removes the sink by its id, so a second owner of
    // that id would cut off the first.
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;
    ~ErrorCapture() { removeLogSink(sinkId); }
    // Looks for the piece inside each line, so tests can name the part that matters without fixing
    // the whole wording.
    bool has(std::string_view piece) const {
        for (const std::string& l : lines) {
            if (l.find(piece) != std::string::npos) return true;
        }
        return false;
    }
    // Must stay above sinkId: the callback appends here, so the vector has to be built before the
    // sink is added.
    std::vector<std::string> lines;

  private:
    int sinkId;
};

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAudioComponents();
        auto recording = std::make_unique<RecordingMixer>();
        // The output takes ownership on setMixer(), so the plain pointer is taken first. It stays
        // good only while the output keeps this mixer.
        mixer = recording.get();
        AudioOutput& output = audioOutput();
        output.setMixer(std::move(recording));
        // Volume, mute and listener live in the shared output and would otherwise carry over from
        // the test before.
        output.setMasterVolume(1);
        output.setMuted(false);
        output.setListener({});
        ASSERT_TRUE(output.clips().loadText(kRecipes, "test-sounds.json"));
        clearRecordings();
        world.addSystem(system);
    }

    // Sets the clip and the position before the object starts. The object belongs to the world, so
    // the returned reference dies with it, as in the test that destroys its source.
    AudioSource& sourceOn(std::string_view name, std::string clipName, Vec3 position = {}) {
        SceneObject& o = world.createObject(name);
        o.setPosition(position);
        auto& source = o.addComponent<AudioSource>();
        source.clip = {std::move(clipName)};
        world.start(o);
        return source;
    }

    SceneObject& mainCamera(Vec3 position) {
        SceneObject& camera = world.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.setPosition(position);
        world.start(camera);
        return camera;
    }

    // Steps whole frames, rounding up. The 1e-4 margin absorbs the rounding error that builds up
    // in t: run(0.2f) gives 12 steps, not 13, and run(kFrame) gives exactly one.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            world.step(kFrame);
    }

    // Tests call this afresh after each run() and do not hold on to the reference, because a step
    // may change the mixer's list.
    const RecordingMixer::Voice& onlyVoice() const {
        EXPECT_EQ(mixer->playing().size(), 1u);
        return mixer->playing().front();
    }

    static std::vector<std::string> sounds() { return recordings().sounds; }

    RecordingMixer* mixer = nullptr;
    AudioSystem system;
    World world; // after the system: its sources go before the system does
};

} // namespace

TEST_F(AudioSourceTest, ANonLoopingClipPlaysForItsLengthThenEnds) {
    AudioSource& source = sourceOn("speaker", "blip");
    source.play();
    EXPECT_TRUE(source.isPlaying);
    run(0.2f);
    EXPECT_TRUE(source.isPlaying);
    // Now 18 frames, or 0.3 s, have passed and the 0.25 s clip is over. isPlaying is a plain
    // field, so it takes a world step for the end to show in it.
    run(0.1f);
    EXPECT_FALSE(source.isPlaying);
    EXPECT_TRUE(mixer->playing().empty());
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
    AudioSource& source = sourceOn("speaker", "hum");
    source.loop = true;
    source.play();
    run(3.0f);
    EXPECT_TRUE(source.isPlaying);
    // stop() takes effect at once, with no step needed; the frame that follows checks that the
    // system does not start the loop again.
    source.stop();
    EXPECT_FALSE(source.isPlaying);
    run(kFrame);
    EXPECT_FALSE(source.isPlaying);
    EXPECT_TRUE(mixer->playing().empty());
}

TEST_F(AudioSourceTest, SoundRunsOnWhileTheGameIsFrozen) {
    AudioSource& source = sourceOn("speaker", "blip");
    source.play();
    // With the time scale at 0 the game clock stands still, yet 0.3 s of steps must still carry
    // the 0.25 s clip to its end.
    world.setTimeScale(0);
    run(0.3f);
    EXPECT_FALSE(source.isPlaying);
}

TEST_F(AudioSourceTest, LoopVolumeMasterAndMuteReachThePlayingVoice) {
    AudioSource& source = sourceOn("speaker", "hum");
    source.loop = true;
    source.play();
    // Changed after play(), so it takes a step to reach the voice. The gain is the source volume
    // times the master volume: 0.5 * 1 = 0.5, then 0.5 * 0.5 = 0.25, then 0 when muted.
    source.volume = 0.5f;
    run(kFrame);
    EXPECT_FLOAT_EQ(onlyVoice().mix.gain, 0.5f);
    audioOutput().setMasterVolume(0.5f);
    run(kFrame);
    EXPECT_FLOAT_EQ(onlyVoice().mix.gain, 0.25f);
    audioOutput().setMuted(true);
    run(kFrame);
    EXPECT_FLOAT_EQ(onlyVoice().mix.gain, 0.0f);
    EXPECT_TRUE(source.isPlaying); // muted, the game still hears its sounds start and end

    // Looping switched off lets the current pass finish, and no more.
    source.loop = false;
    // One pass of hum lasts 0.5 s, so 0.6 s is enough wherever in the pass the loop was switched
    // off.
    run(0.6f);
    EXPECT_FALSE(source.isPlaying);
}

TEST_F(AudioSourceTest, FieldsSetJustAfterPlayApplyFromTheFirstSample) {
    // The footstep handlers start the loop, then turn it down to 0.1: no loud first step.
    AudioSource& source = sourceOn("feet", "hum");
    source.play();
    source.loop = true;
    source.volume = 0.1f;
    EXPECT_TRUE(source.isPlaying);
    run(kFrame);
    // startMix is the mix the voice began with, so this fails if play() fixes the gain before the
    // fields are written.
    EXPECT_FLOAT_EQ(onlyVoice().startMix.gain, 0.1f);
    EXPECT_TRUE(onlyVoice().loop);
    // Four passes of hum: the loop flag set after play() has to hold as well.
    run(2.0f);
    EXPECT_TRUE(source.isPlaying);
}

TEST_F(AudioSourceTest, PlayOnceGoesOverTheSourceWithoutStoppingIt) {
    AudioSource& source = sourceOn("speaker", "hum");
    source.loop = true;
    source.play();
    source.playOnce({"tick"});
    EXPECT_TRUE(source.isPlaying);
    run(kFrame);
    EXPECT_EQ(mixer->playing().size(), 2u);
    // The 0.05 s tick has ended by now, and the one voice left must be the looping hum.
    run(0.2f);
    EXPECT_TRUE(source.isPlaying);
    ASSERT_EQ(mixer->playing().size(), 1u);
    EXPECT_TRUE(mixer->playing().front().loop);

    // stop() silences the one-shots too.
    source.playOnce({"blip"});
    source.stop();
    EXPECT_TRUE(mixer->playing().empty());
}

TEST_F(AudioSourceTest, EveryStartIsRecordedInOrder) {
    AudioSource& source = sourceOn("speaker", "hum");
    source.play();
    source.playOnce({"tick"});
    AudioSource::playAt({"blip"}, {3, 0, 0});
    source.play(); // a restart is a start
    const OperationInfo* playOnce = registry().find("AudioSource")->findOperation("playOnce");
    ASSERT_NE(playOnce, nullptr);
    // An operation called through the registry gets the clip as its bare name in a string.
    const Value clip[] = {std::string("blip")};
    world.invokeOperation(source, *playOnce, clip);
    run(kFrame);
    source.pause();
    source.play(); // a resume is not
    // In order: play, playOnce, playAt, the restart, then the playOnce called by name. The play()
    // after pause() adds nothing.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"hum", "tick", "blip", "hum", "blip"}));
}

TEST_F(AudioSourceTest, AMissingClipIsLoggedSilentAndNotRecorded) {
    ErrorCapture errors;
    AudioSource& source = sourceOn("speaker", "nope");
    source.play();
    source.playOnce({"gone"});
    AudioSource::playAt({"lost"}, {});
    run(kFrame);
    EXPECT_FALSE(source.isPlaying);
    EXPECT_TRUE(mixer->playing().empty());
    EXPECT_TRUE(sounds().empty());
    // The quotes are part of the search, so each message has to show the clip name in quotes.
    for (const char* name : {"\"nope\"", "\"gone\"", "\"lost\""})
        EXPECT_TRUE(errors.has(name)) << name;

    // An unset clip is no fault: it just plays nothing.
    errors.lines.clear();
    source.clip = {};
    source.play();
    source.playOnce({});
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndPlayResumes) {
    AudioSource& source = sourceOn("speaker", "blip");
    source.play();
    run(0.1f);
    source.pause();
    EXPECT_FALSE(source.isPlaying);
    // The blip has 0.15 s left and the pause must not use it up. After resuming, 0.1 s brings it
    // to 0.2 s, still sounding, and the next 0.1 s ends it. Had play() started over, it would
    // still be sounding at the last check.
    run(1.0f);
    source.play();
    EXPECT_TRUE(source.isPlaying);
    run(0.1f);
    EXPECT_TRUE(source.isPlaying);
    run(0.1f);
    EXPECT_FALSE(source.isPlaying);
}

TEST_F(AudioSourceTest, WritingIsPlayingStartsAndStopsTheSource) {
    AudioSource& source = sourceOn("speaker", "hum");
    const FieldInfo* field = registry().find("AudioSource")->findField("isPlaying");
    ASSERT_NE(field, nullptr);
    Component* owner = &source;
    // Writing through the field must act like play(), not just flip the flag: the clip has to
    // appear in the recordings after one frame.
    ASSERT_TRUE(field->set(owner, 0, Value(true)));
    run(kFrame);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"hum"}));
    EXPECT_EQ(field->get(owner, 0), Value(true));
    ASSERT_TRUE(field->set(owner, 0, Value(false)));
    run(kFrame);
    EXPECT_TRUE(mixer->playing().empty());
}

TEST_F(AudioSourceTest, PlayOnEnableFollowsTheObjectsActivity) {
    SceneObject& o = world.createObject("jukebox");
    auto& source = o.addComponent<AudioSource>();
    source.clip = {"hum"};
    source.loop = true;
    source.playOnEnable = true;
    world.start(o);
    EXPECT_TRUE(source.isPlaying);
    // Switching the object off stops the voice at once, and switching it on again starts the clip
    // anew, without a step in either case.
    o.setActive(false);
    EXPECT_FALSE(source.isPlaying);
    EXPECT_TRUE(mixer->playing().empty());
    source.play(); // inactive: nothing would keep its voice in step
    EXPECT_FALSE(source.isPlaying);
    o.setActive(true);
    EXPECT_TRUE(source.isPlaying);
    // One start for each time the object became active; the play() refused in between leaves no
    // entry.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"hum", "hum"}));
}

TEST_F(AudioSourceTest, OneShotsAndPositionedClipsOutliveTheirObject) {
    AudioSource& source = sourceOn("button", "hum");
    source.playOnce({"blip"});
    AudioSource::playAt({"blip"}, {0, 0, 5});
    world.destroy(source.object());
    run(kFrame);
    EXPECT_EQ(mixer->playing().size(), 2u);
    // Counts the sounding voices that no source holds, not idle channels: two while both blips
    // play, and none once they have ended.
    EXPECT_EQ(audioOutput().freeVoiceCount(), 2u);
    run(0.3f);
    EXPECT_TRUE(mixer->playing().empty());
    EXPECT_EQ(audioOutput().freeVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, ASpatialSourceFallsOffAndPansFromTheMainCamera) {
    SceneObject& camera = mainCamera({0, 0, 0});
    AudioSource& source = sourceOn("engine", "hum", {5, 0, 0});
    source.loop = true;
    source.spatial = true;
    source.minDistance = 1;
    source.maxDistance = 11;
    source.linearRolloff = true;
    source.play();
    run(kFrame);
    // The linear rolloff falls from 1 at minDistance to 0 at maxDistance. At distance 5 that is
    // (11 - 5) / (11 - 1) = 0.6.
    EXPECT_NEAR(onlyVoice().mix.gain, 0.6f, 1e-4);
    EXPECT_GT(onlyVoice().mix.pan, 0.5f);

    source.object().setPosition({-5, 0, 0});
    run(kFrame);
    EXPECT_LT(onlyVoice().mix.pan, -0.5f);

    camera.setEulerAngles({0, 180, 0}); // now the source is on the camera's right
    run(kFrame);
    EXPECT_GT(onlyVoice().mix.pan, 0.5f);

    // 50 is past maxDistance, so the gain is exactly 0, but the voice is kept and can be heard
    // again when the source comes back.
    source.object().setPosition({0, 0, 50});
    run(kFrame);
    EXPECT_EQ(onlyVoice().mix.gain, 0.0f);
    EXPECT_TRUE(source.isPlaying); // out of earshot is not stopped

    source.spatial = false;
    run(kFrame);
    EXPECT_EQ(onlyVoice().mix.gain, 1.0f);
    EXPECT_EQ(onlyVoice().mix.pan, 0.0f);
}

TEST_F(AudioSourceTest, APositionedClipIsHeardFromWhereTheCameraIsNow) {
    SceneObject& camera = mainCamera({0, 0, 0});
    // One frame lets the listener take up the camera's place before the clip starts, since the
    // gain is read right after playAt() with no step between.
    run(kFrame);
    AudioSource::playAt({"blip"}, {0, 0, 100});
    const float far = onlyVoice().mix.gain;
    EXPECT_GT(far, 0.0f);
    EXPECT_LT(far, 0.5f);
    camera.setPosition({0, 0, 99});
    // The clip stays at its point and the camera now stands 1 away, so the step must mix the voice
    // anew for the listener's new place.
    run(kFrame);
    EXPECT_EQ(onlyVoice().mix.gain, 1.0f);
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotTheVoice) {
    AudioSource& source = sourceOn("speaker", "hum");
    source.volume = 0.3f;
    source.spatial = true;
    source.play();
    // The original is sounding at this moment, so a copy that took over isPlaying would claim a
    // voice it does not own.
    const AudioSource copy(source);
    EXPECT_EQ(copy.clip.name, "hum");
    EXPECT_FLOAT_EQ(copy.volume, 0.3f);
    EXPECT_TRUE(copy.spatial);
    EXPECT_FALSE(copy.isPlaying);
}

TEST_F(AudioSourceTest, HeadlessStartUpUsesTheRecordingMixerAndTheShippedRecipes) {
    AudioDef def;
    def.useDevice = false;
    def.isMuted = true;
    def.masterVolume = 2; // out of range: clamped
    def.recipeFile = std::string(ROBOCITY_CONTENT_DIR) + "/sounds.json";
    EXPECT_FALSE(startAudio(def));
    EXPECT_FALSE(currentMixer().hasDevice());
    EXPECT_TRUE(audioOutput().isMuted());
    EXPECT_EQ(audioOutput().masterVolume(), 1.0f);
    EXPECT_TRUE(audioOutput().clips().contains("music"));
    stopAudio();
    // currentMixer() is used here without a check, so it must still give a mixer after
    // stopAudio().
    EXPECT_FALSE(currentMixer().hasDevice());
}

TEST(ClipLibrary, ABrokenOrMissingFileIsLoggedWithItsNameAndTheGoodRecipesStay) {
    ErrorCapture errors;
    ClipLibrary library;
    // One bad recipe makes the whole load return false, although the good one beside it is kept.
    EXPECT_FALSE(library.loadText(R"({"sounds": {
        "ok": {"duration": 0.1, "layers": [{"wave": "sine"}]},
        "broken": {"duration": 0.1, "layers": [{"wave": "sine", "gain": "loud"}]}}})",
                                  "mods/sounds.json"));
    EXPECT_TRUE(errors.has("mods/sounds.json: recipe \"broken\", layer 1, field \"gain\""));
    EXPECT_NE(library.find("ok"), nullptr);
    EXPECT_EQ(library.find("broken"), nullptr);

    EXPECT_FALSE(library.loadFile("/nonexistent/sounds.json"));
    EXPECT_TRUE(errors.has("/nonexistent/sounds.json"));
    // A load replaces what the library held, even when the file cannot be read, so "ok" from the
    // earlier text is gone.
    EXPECT_EQ(library.find("ok"), nullptr);
}
