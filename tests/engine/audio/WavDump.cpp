// A checking tool: writes every shipped clip to DIR/NAME.wav (default /tmp/robocity-sounds).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/ClipLibrary.h"

namespace {

// Renders the shipped recipes through ClipLibrary and writes each clip as a 16-bit mono WAV,
// printing its path. The run ends with code 1 at the first file that cannot be written, leaving
// the earlier ones in place. Numbers are split into bytes low end first, as the format demands,
// whatever the host's own byte order.
void put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                       char((v >> 24) & 0xff)};
    out.write(b, 4);
}
void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}

bool writeWav(const std::filesystem::path& file, const engine::AudioClip& clip) {
    std::ofstream out(file, std::ios::binary);
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: 44 header bytes less 8 is 36.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, rate);
    // Bytes per second, then bytes per frame, then bits per sample.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (int16_t s : clip.samples)
        put16(out, static_cast<uint16_t>(s));
    // A failed open keeps the stream failed through the writes, so one test here is enough.
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "/tmp/robocity-sounds";
    std::filesystem::create_directories(dir);
    engine::ClipLibrary library;
    if (!library.loadFile(std::string(ROBOCITY_CONTENT_DIR) + "/sounds.json")) {
        std::fprintf(stderr, "the recipe file has errors\n");
        return 1;
    }
    for (const std::string& name : library.names()) {
        const std::filesystem::path file = dir / (name + ".wav");
        if (!writeWav(file, *library.find(name))) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    return 0;
}
