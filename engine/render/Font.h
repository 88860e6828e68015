// Font: a TrueType face for the interface (metrics, UTF-8 layout, glyph bitmaps) and the atlas its
// glyphs are baked into.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/Utf8.h"

namespace engine {

struct FontMetrics {
    float ascent = 0;  // above the baseline, pixels
    float descent = 0; // below the baseline, pixels (positive)
    float lineHeight = 0;
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    float x = 0;        // pen position: left edge of the advance, pixels from the line's left
    float baseline = 0; // pixels from the top of the first line
    float advance = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs; // line breaks take no glyph
    std::vector<float> lineWidths;   // one per line, for alignment
    float width = 0;                 // of the widest line
    float height = 0;                // line height times the number of lines
    int lineCount = 1;
};

struct GlyphBitmap {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;  // from the pen position on the baseline to the bitmap's top left
    std::vector<uint8_t> coverage; // width * height, 0..255
};

class Font {
  public:
    // nullptr, with one logged error, when the file is missing or is not a font.
    static std::unique_ptr<Font> load(const std::filesystem::path& file);
    ~Font();

    // Sizes are the pixel height from the lowest descender to the highest ascender.
    FontMetrics metrics(float pixelHeight) const;
    bool hasGlyph(char32_t codepoint) const;
    float advance(char32_t codepoint, float pixelHeight) const;
    float kerning(char32_t left, char32_t right, float pixelHeight) const;
    // '\n' starts a new line. With wrapWidth > 0, lines also break at the last space that keeps
    // them within it (mid-word when a word alone is wider).
    TextLayout layout(std::string_view utf8, float pixelHeight, float wrapWidth = 0) const;
    // The same into `out`, reusing its memory: the per-frame form.
    void layout(TextLayout& out, std::string_view utf8, float pixelHeight,
                float wrapWidth = 0) const;
    // The text, or as much of it as fits in maxWidth followed by "…".
    std::string fitWidth(std::string_view utf8, float pixelHeight, float maxWidth) const;
    GlyphBitmap bake(char32_t codepoint, float pixelHeight) const;

  private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);
    std::unique_ptr<Face> face;
};

// Where a baked glyph sits in the atlas texture.
struct AtlasGlyph {
    float u0, v0, u1, v1; // texture coordinates, 0..1
    int width, height;    // pixels
    int offsetX, offsetY;
};

// A square single-channel texture filled on demand, one glyph per (face, codepoint, pixel size),
// beside a soft disc for round sprites. When
// it is full it starts over, so the game never runs out of room for text (text queued earlier in
// that frame may show wrong glyphs for one frame).
class GlyphAtlas {
  public:
    // `bold` may be missing: bold text then uses the regular face.
    explicit GlyphAtlas(const Font& regular, const Font* bold = nullptr, int size = 1024);

    const AtlasGlyph& glyph(char32_t codepoint, int pixelHeight, bool isBold = false);
    // An anti-aliased filled circle spanning the region: knobs, joystick rings, round buttons.
    const AtlasGlyph& disc() const { return discRegion; }
    // Texture coordinates of a fully covered texel, for solid rectangles drawn with the same
    // texture.
    float solidU() const { return 2.0f / static_cast<float>(side); }
    float solidV() const { return 2.0f / static_cast<float>(side); }

    int size() const { return side; }
    const uint8_t* pixels() const { return texels.data(); }
    // True once after the texels changed: the renderer uploads them then.
    bool takeChanged();
    // Bumped whenever the atlas starts over, which invalidates every AtlasGlyph handed out before.
    int generation() const { return restarts; }

  private:
    void clear();
    const Font& regularFace;
    const Font* boldFace;
    AtlasGlyph discRegion{};
    int side;
    std::vector<uint8_t> texels;
    std::unordered_map<uint64_t, AtlasGlyph> placed;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    bool changed = true;
    int restarts = 0;
};

} // namespace engine
