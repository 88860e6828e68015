// The SDL2_mixer mixer: clips converted once to the device's format, one channel per voice.
#include "engine/audio/DeviceMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Spatial.h"
#include "engine/audio/detail/Resampler.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A hard stop in mid-waveform clicks; this short fade does not, and is too quick to hear as a fade.
constexpr int kStopFadeMs = 15;

struct DeviceChunk {
    std::vector<Uint8> bytes; // Mix_QuickLoad_RAW borrows them
    Mix_Chunk* chunk = nullptr;
};

struct Channel {
    VoiceId voice = 0;
    Mix_Chunk* chunk = nullptr;
    bool loop = false;
    Uint32 startTicks = 0;  // when the current pass began, for ending a loop at its end
    Uint32 pausedTicks = 0; // when it was paused; 0 while running
    Uint32 lengthMs = 0;
};

// SDL_mixer has no pitch of its own: a looping voice's channel gets this effect first in its
// chain, which writes the clip read at the voice's pitch over what the channel mixed (the clip
// at its own pitch), before the pan and the volume are applied. Runs on the audio thread.
void resampleEffect(int, void* stream, int bytes, void* cursor) {
    auto& loop = *static_cast<detail::LoopCursor*>(cursor);
    const auto frameBytes = static_cast<size_t>(loop.channels) * sizeof(int16_t);
    detail::resampleLoop(loop, static_cast<int16_t*>(stream),
                         static_cast<size_t>(bytes) / frameBytes);
}

} // namespace

struct DeviceMixer::State {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    std::vector<Channel> voices;                      // by channel number
    std::unique_ptr<detail::LoopCursor[]> cursors;    // by channel number, for pitched loops
    std::unordered_map<uint64_t, DeviceChunk> chunks; // by clip serial
    bool warnedBusy = false;

    Mix_Chunk* chunkFor(const AudioClip& clip) {
        auto found = chunks.find(clip.serial);
        if (found != chunks.end()) return found->second.chunk;
        DeviceChunk converted;
        const auto* pcm = reinterpret_cast<const Uint8*>(clip.samples.data());
        const int pcmBytes = static_cast<int>(clip.samples.size() * sizeof(int16_t));
        SDL_AudioCVT cvt;
        const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format,
                                             static_cast<Uint8>(channels), frequency);
        if (needed < 0) {
            logError(cat("audio: clip \"", clip.name,
                         "\" cannot be converted for the device: ", SDL_GetError()));
            return nullptr;
        }
        if (needed == 0) {
            converted.bytes.assign(pcm, pcm + pcmBytes);
        } else {
            cvt.len = pcmBytes;
            converted.bytes.resize(static_cast<size_t>(pcmBytes) *
                                   static_cast<size_t>(cvt.len_mult));
            std::copy(pcm, pcm + pcmBytes, converted.bytes.begin());
            cvt.buf = converted.bytes.data();
            if (SDL_ConvertAudio(&cvt) != 0) {
                logError(cat("audio: clip \"", clip.name,
                             "\" cannot be converted for the device: ", SDL_GetError()));
                return nullptr;
            }
            converted.bytes.resize(static_cast<size_t>(cvt.len_cvt));
        }
        converted.chunk =
            Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
        if (!converted.chunk) return nullptr;
        Mix_Chunk* chunk = converted.chunk;
        chunks.emplace(clip.serial, std::move(converted));
        return chunk;
    }

    Channel* channelOf(VoiceId voice) {
        if (voice == 0) return nullptr;
        for (Channel& c : voices) {
            if (c.voice == voice) return &c;
        }
        return nullptr;
    }
    int numberOf(const Channel& c) const { return static_cast<int>(&c - voices.data()); }

    // Before the pan's effect, which applyMix adds. The resampler reads the device's 16-bit
    // samples; in another format a loop plays at its own pitch.
    void attachResampler(int channel, const Mix_Chunk& chunk, float pitch) {
        if (format != AUDIO_S16SYS) return;
        detail::LoopCursor& cursor = cursors[static_cast<size_t>(channel)];
        cursor.frames = reinterpret_cast<const int16_t*>(chunk.abuf);
        cursor.channels = channels;
        cursor.frameCount = chunk.alen / (static_cast<size_t>(channels) * sizeof(int16_t));
        cursor.cursor = 0;
        cursor.pitch.store(pitch, std::memory_order_relaxed);
        Mix_RegisterEffect(channel, resampleEffect, nullptr, &cursor);
    }

    static void applyMix(int channel, VoiceMix mix) {
        Mix_Volume(channel, static_cast<int>(
                                std::lround(std::clamp(mix.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        const StereoGains sides = stereoGains(mix.pan);
        Mix_SetPanning(channel, static_cast<Uint8>(std::lround(sides.left * 255)),
                       static_cast<Uint8>(std::lround(sides.right * 255)));
    }
};

DeviceMixer::DeviceMixer(std::unique_ptr<State> s) : state(std::move(s)) {}

std::unique_ptr<DeviceMixer> DeviceMixer::open(const DeviceMixerDef& def) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logInfo(cat("audio: no audio device (", SDL_GetError(), "); the game goes on silently"));
        return nullptr;
    }
    if (Mix_OpenAudio(def.sampleRate, AUDIO_S16SYS, 2, def.bufferSamples) != 0) {
        logInfo(cat("audio: the audio device cannot be opened (", Mix_GetError(),
                    "); the game goes on silently"));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto s = std::make_unique<State>();
    Mix_QuerySpec(&s->frequency, &s->format, &s->channels);
    const auto channelCount = static_cast<size_t>(Mix_AllocateChannels(def.channelCount));
    s->voices.resize(channelCount);
    s->cursors = std::make_unique<detail::LoopCursor[]>(channelCount);
    return std::unique_ptr<DeviceMixer>(new DeviceMixer(std::move(s)));
}

DeviceMixer::~DeviceMixer() {
    Mix_HaltChannel(-1);
    for (auto& [serial, converted] : state->chunks)
        Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId DeviceMixer::start(const AudioClip& clip, bool loop, VoiceMix mix) {
    if (clip.samples.empty()) return 0;
    Mix_Chunk* chunk = state->chunkFor(clip);
    if (!chunk) return 0;
    // A free channel is picked by hand so its volume and pan are set before the
    // first buffer is mixed, not one buffer late.
    auto freeChannel =
        std::find_if(state->voices.begin(), state->voices.end(),
                     [&](const Channel& c) { return Mix_Playing(state->numberOf(c)) == 0; });
    if (freeChannel == state->voices.end()) {
        if (!state->warnedBusy)
            logInfo("audio: every channel is busy; further sounds are dropped until one ends");
        state->warnedBusy = true;
        return 0;
    }
    const int number = state->numberOf(*freeChannel);
    Mix_UnregisterAllEffects(number);
    if (loop) state->attachResampler(number, *chunk, mix.pitch);
    State::applyMix(number, mix);
    if (Mix_PlayChannel(number, chunk, loop ? -1 : 0) < 0) return 0;
    *freeChannel = Channel{
        newVoiceId(),   chunk, loop,
        SDL_GetTicks(), 0,     static_cast<Uint32>(std::lround(clip.lengthSeconds() * 1000.0f))};
    return freeChannel->voice;
}

void DeviceMixer::stop(VoiceId voice) {
    if (Channel* c = state->channelOf(voice)) {
        Mix_FadeOutChannel(state->numberOf(*c), kStopFadeMs);
        c->voice = 0;
    }
}

void DeviceMixer::setPaused(VoiceId voice, bool paused) {
    Channel* c = state->channelOf(voice);
    if (!c || paused == (c->pausedTicks != 0)) return;
    const Uint32 now = std::max<Uint32>(SDL_GetTicks(), 1);
    if (paused) {
        Mix_Pause(state->numberOf(*c));
        c->pausedTicks = now;
    } else {
        Mix_Resume(state->numberOf(*c));
        c->startTicks += now - c->pausedTicks;
        c->pausedTicks = 0;
    }
}

void DeviceMixer::setMix(VoiceId voice, VoiceMix mix) {
    Channel* c = state->channelOf(voice);
    if (!c) return;
    const int number = state->numberOf(*c);
    State::applyMix(number, mix);
    state->cursors[static_cast<size_t>(number)].pitch.store(mix.pitch, std::memory_order_relaxed);
}

void DeviceMixer::setLoop(VoiceId voice, bool loop) {
    Channel* c = state->channelOf(voice);
    if (!c || c->loop == loop) return;
    c->loop = loop;
    const int number = state->numberOf(*c);
    if (loop) {
        // Already told to end: take that back. Otherwise advance() restarts the
        // clip when this pass ends, since a playing channel's loop count is fixed.
        Mix_ExpireChannel(number, -1);
        return;
    }
    // SDL_mixer cannot change the loop count of a playing channel, so the
    // channel is told to end where this pass through the clip would.
    if (c->lengthMs == 0) return;
    const Uint32 now = c->pausedTicks ? c->pausedTicks : SDL_GetTicks();
    const Uint32 into = (now - c->startTicks) % c->lengthMs;
    Mix_ExpireChannel(number, static_cast<int>(c->lengthMs - into));
}

bool DeviceMixer::isPlaying(VoiceId voice) const {
    const Channel* c = state->channelOf(voice);
    // A looping voice between the end of a pass and its restart in advance() still plays.
    return c && (c->loop || Mix_Playing(state->numberOf(*c)) != 0);
}

// Runs on the device's own clock; the frame's seconds do not matter here.
void DeviceMixer::advance(float) {
    for (Channel& c : state->voices) {
        if (c.voice == 0) continue;
        const int number = state->numberOf(c);
        if (Mix_Playing(number) != 0) continue;
        if (c.loop && Mix_PlayChannel(number, c.chunk, -1) >= 0) {
            // The channel's end took its effects with it; the pan follows at the next setMix.
            state->attachResampler(number, *c.chunk,
                                   state->cursors[static_cast<size_t>(number)].pitch.load());
            c.startTicks = SDL_GetTicks();
            continue;
        }
        c.voice = 0;
    }
}

namespace {
std::vector<int>& suspendedChannels() {
    static std::vector<int> channels;
    return channels;
}
} // namespace

void suspendAudioDevice() {
    int frequency = 0, channelCount = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channelCount) == 0) return;
    std::vector<int>& suspended = suspendedChannels();
    for (int channel = 0, count = Mix_AllocateChannels(-1); channel < count; ++channel) {
        if (Mix_Playing(channel) && !Mix_Paused(channel)) {
            Mix_Pause(channel);
            suspended.push_back(channel);
        }
    }
}

void resumeAudioDevice() {
    int frequency = 0, channelCount = 0;
    Uint16 format = 0;
    std::vector<int>& suspended = suspendedChannels();
    if (Mix_QuerySpec(&frequency, &format, &channelCount) != 0) {
        for (int channel : suspended)
            Mix_Resume(channel);
    }
    suspended.clear();
}

} // namespace engine
