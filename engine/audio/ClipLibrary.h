// The clips of the game by name: recipes read from a file, each rendered on first use.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class ClipLibrary {
  public:
    static constexpr int kDefaultSampleRate = 44100;
    static constexpr int kSmallMemorySampleRate = 22050;

    ClipLibrary();
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // Replaces every recipe with the file's. False when the file cannot be read
    // or holds any error; each error is logged, and the good recipes still load.
    bool loadFile(const std::filesystem::path& file);
    // The same from text already in memory; `fileName` is for the messages.
    bool loadText(std::string_view text, std::string_view fileName);
    void addRecipe(SoundRecipe recipe);

    // 44100, or 22050 where memory is short; takes effect for clips not rendered yet.
    void setSampleRate(int samplesPerSecond);
    int sampleRate() const { return rate; }

    // The clip, rendered now if this is its first use; nullptr when no recipe has
    // that name. The clip lives until the recipes are replaced.
    const AudioClip* find(std::string_view name);
    bool contains(std::string_view name) const;
    std::vector<std::string> names() const; // in file order

  private:
    struct Entry {
        SoundRecipe recipe;
        std::unique_ptr<AudioClip> clip; // rendered on first use
    };
    std::vector<Entry> entries;
    int rate = kDefaultSampleRate;
};

} // namespace engine
