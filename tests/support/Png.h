// A PNG screenshot read back for pixel checks in the windowed tests.
#pragma once

#include <cstddef>
#include <filesystem>

// Static, so any test file may include this: each gets its own private copy of the reader.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace testsupport {

struct Pixel {
    int r, g, b;
};

struct Patch {
    int x, y, width, height;
};

class Png {
  public:
    explicit Png(const std::filesystem::path& file) {
        data = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    }
    ~Png() { stbi_image_free(data); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    bool isLoaded() const { return data != nullptr; }
    Pixel at(int x, int y) const {
        const unsigned char* p =
            data +
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {p[0], p[1], p[2]};
    }
    // The share of a patch's pixels that pass `test`: a patch, not a pixel, so a window or a
    // letter's edge in it does not decide the check.
    template <typename Test> double share(Patch patch, Test test) const {
        int hits = 0;
        for (int y = patch.y; y < patch.y + patch.height; ++y)
            for (int x = patch.x; x < patch.x + patch.width; ++x)
                hits += test(at(x, y)) ? 1 : 0;
        return static_cast<double>(hits) / (patch.width * patch.height);
    }
    int width = 0, height = 0, channels = 0;

  private:
    unsigned char* data = nullptr;
};

} // namespace testsupport
