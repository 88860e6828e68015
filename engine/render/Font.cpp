// Font and GlyphAtlas: TrueType through stb_truetype, UTF-8 layout and on-demand glyph baking.
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/ui/Utf8.h"

namespace engine {

// Turns font files into measured, wrapped text and into texels. Font::load reads and checks the
// whole file once; after that, the other methods scale the face's own units to the asked pixel
// height on each call and keep nothing between calls. GlyphAtlas calls Font::bake the first time a
// glyph is asked for, copies the bitmap into its square texture and remembers the place. When the
// texture is full it is wiped and filled again, so a glyph's place holds only until the next
// restart.
struct Font::Face {
    // stbtt_fontinfo points into these bytes instead of copying them, so they must live as long as
    // `info` and must not be resized once it is initialised.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0; // font units
};

Font::Font(std::unique_ptr<Face> f) : face(std::move(f)) {}
// Defined here because deleting the unique_ptr needs the complete Face, which the header only
// declares.
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::filesystem::path& file) {
    const FileText read = readContentFile(file, kMaxContentFileBytes);
    if (!read.text) {
        logError(cat("render: cannot read the font ", file.string(), " (", read.problem,
                     "); text will not be drawn"));
        return nullptr;
    }
    auto f = std::make_unique<Face>();
    f->bytes.assign(read.text->begin(), read.text->end());
    // An empty file takes the -1 path without reaching stb_truetype. Index 0 is the first face
    // when the file is a collection.
    const int offset = f->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info, f->bytes.data(), offset)) {
        logError(cat("render: ", file.string(), " is not a TrueType font; text will not be drawn"));
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->info, &f->ascent, &f->descent, &f->lineGap);
    return std::unique_ptr<Font>(new Font(std::move(f)));
}

// The scale is pixelHeight / (ascent - descent), and descent is negative in font units, hence its
// flipped sign. With ascent 1600, descent -400, lineGap 200 and a height of 20, k is 0.01, giving
// ascent 16, descent 4 and line height 22.
FontMetrics Font::metrics(float pixelHeight) const {
    const float k = stbtt_ScaleForPixelHeight(&face->info, pixelHeight);
    return {face->ascent * k, -face->descent * k,
            (face->ascent - face->descent + face->lineGap) * k};
}

// Glyph index 0 is the font's "missing glyph" box, so it means the codepoint is not covered.
bool Font::hasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint)) != 0;
}

float Font::advance(char32_t codepoint, float pixelHeight) const {
    int advanceWidth = 0, leftBearing = 0;
    stbtt_GetCodepointHMetrics(&face->info, static_cast<int>(codepoint), &advanceWidth,
                               &leftBearing);
    return advanceWidth * stbtt_ScaleForPixelHeight(&face->info, pixelHeight);
}

float Font::kerning(char32_t left, char32_t right, float pixelHeight) const {
    return stbtt_GetCodepointKernAdvance(&face->info, static_cast<int>(left),
                                         static_cast<int>(right)) *
           stbtt_ScaleForPixelHeight(&face->info, pixelHeight);
}

TextLayout Font::layout(std::string_view utf8, float pixelHeight, float wrapWidth) const {
    TextLayout out;
    layout(out, utf8, pixelHeight, wrapWidth);
    return out;
}

void Font::layout(TextLayout& out, std::string_view utf8, float pixelHeight,
                  float wrapWidth) const {
    const FontMetrics m = metrics(pixelHeight);
    // Clearing keeps the vectors' capacity, which is what lets a reused `out` avoid allocating.
    out.glyphs.clear();
    out.lineWidths.clear();
    float x = 0, baseline = m.ascent;
    int line = 0;
    size_t lineStart = 0;
    std::ptrdiff_t lastSpace = -1; // on the current line
    char32_t previous = 0;
    // Moves only the baseline and the line number; each caller resets x, lineStart and lastSpace
    // itself, since they differ by kind of break.
    auto newLine = [&](float lineWidth) {
        out.lineWidths.push_back(lineWidth);
        baseline += m.lineHeight;
        ++line;
    };
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = nextCodepoint(utf8, pos);
        if (cp == U'\n') {
            newLine(x);
            x = 0;
            // No kerning is applied across a line break.
            previous = 0;
            lineStart = out.glyphs.size();
            lastSpace = -1;
            continue;
        }
        if (previous) x += kerning(previous, cp, pixelHeight);
        const float step = advance(cp, pixelHeight);
        // A space never wraps, so it may hang past the edge. A line must already hold a glyph
        // before it can break, so a wrapWidth narrower than one glyph still gives one glyph per
        // line.
        if (wrapWidth > 0 && cp != U' ' && x + step > wrapWidth && out.glyphs.size() > lineStart) {
            if (lastSpace >= 0) {
                // The words after the last space move down, their positions shifted to the margin.
                const auto breakAt = static_cast<size_t>(lastSpace) + 1;
                // With advances of 10, no kerning and wrapWidth 50, "aaa bbb" breaks at the second
                // b (x 50): the space is glyph 3, breakAt is 4 and shift is 40. The first b moves
                // to 0, the pen to 10, and the closed line is 30 wide, without its space. If the
                // space was the last glyph, nothing moves and shift is the pen itself.
                const float shift = breakAt < out.glyphs.size() ? out.glyphs[breakAt].x : x;
                newLine(out.glyphs[static_cast<size_t>(lastSpace)].x);
                for (size_t i = breakAt; i < out.glyphs.size(); ++i) {
                    out.glyphs[i].x -= shift;
                    out.glyphs[i].baseline = baseline;
                    out.glyphs[i].line = line;
                }
                x -= shift;
                lineStart = breakAt;
            } else {
                newLine(x);
                x = 0;
                lineStart = out.glyphs.size();
            }
            lastSpace = -1;
        }
        // The index the space is about to take, so this must come before the push.
        if (cp == U' ') lastSpace = static_cast<std::ptrdiff_t>(out.glyphs.size());
        out.glyphs.push_back({cp, x, baseline, step, line});
        x += step;
        previous = cp;
    }
    // The last line is closed even when empty, so lineWidths has at least one entry and
    // max_element can be dereferenced. Empty text gives one line, "a\n" two.
    out.lineWidths.push_back(x);
    out.width = *std::max_element(out.lineWidths.begin(), out.lineWidths.end());
    out.lineCount = line + 1;
    out.height = m.lineHeight * static_cast<float>(out.lineCount);
}

std::string Font::fitWidth(std::string_view utf8, float pixelHeight, float maxWidth) const {
    if (layout(utf8, pixelHeight).width <= maxWidth) return std::string(utf8);
    // Shortening by codepoints keeps a multi-byte UTF-8 sequence from being cut in half. Every
    // step lays the whole candidate out again, so the cost grows with the square of the length.
    std::u32string text = decodeUtf8(utf8);
    while (!text.empty()) {
        text.pop_back();
        const std::string candidate = encodeUtf8(text) + "\u2026";
        if (layout(candidate, pixelHeight).width <= maxWidth) return candidate;
    }
    // Reached when even the ellipsis alone is too wide; it is returned all the same.
    return "\u2026";
}

GlyphBitmap Font::bake(char32_t codepoint, float pixelHeight) const {
    GlyphBitmap out;
    const float k = stbtt_ScaleForPixelHeight(&face->info, pixelHeight);
    unsigned char* bits =
        stbtt_GetCodepointBitmap(&face->info, k, k, static_cast<int>(codepoint), &out.width,
                                 &out.height, &out.offsetX, &out.offsetY);
    // Null for a glyph without an outline, such as a space; the result is then an empty bitmap.
    if (bits) {
        out.coverage.assign(bits, bits + static_cast<size_t>(out.width) *
                                             static_cast<size_t>(out.height));
        stbtt_FreeBitmap(bits, nullptr);
    } else {
        out.width = out.height = 0;
    }
    return out;
}

// Both fonts are held by reference, not owned, so they must outlive the atlas. The minimum side of
// 128 leaves room for the disc, which ends at column 72.
GlyphAtlas::GlyphAtlas(const Font& regular, const Font* bold, int size)
    : regularFace(regular), boldFace(bold), side(std::max(128, size)) {
    clear();
}

void GlyphAtlas::clear() {
    texels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    // The top-left 4x4 texels are solid: rectangles and images sample there.
    for (int y = 0; y < 4; ++y)
        std::fill_n(texels.begin() + y * side, 4, uint8_t{255});
    constexpr int kDisc = 64, kDiscAt = 8;
    for (int y = 0; y < kDisc; ++y) {
        for (int x = 0; x < kDisc; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kDisc / 2.0f,
                        dy = static_cast<float>(y) + 0.5f - kDisc / 2.0f;
            // Full coverage up to 30 texels from the centre, none from 31 on: a distance of 30.5
            // gives 0.5, stored as 127.
            const float inside =
                std::clamp(kDisc / 2.0f - 1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            texels[static_cast<size_t>(y * side + kDiscAt + x)] =
                static_cast<uint8_t>(inside * 255.0f);
        }
    }
    const float inv = 1.0f / static_cast<float>(side);
    discRegion = {kDiscAt * inv, 0, (kDiscAt + kDisc) * inv, kDisc * inv, kDisc, kDisc, 0, 0};
    placed.clear();
    // The first shelf starts right of the disc, at x 74, and is already 66 high, so glyphs cannot
    // land on the solid block or the disc.
    shelfX = kDiscAt + kDisc + 2, shelfY = 0, shelfHeight = kDisc + 2;
    changed = true;
}

const AtlasGlyph& GlyphAtlas::glyph(char32_t codepoint, int pixelHeight, bool isBold) {
    const Font& face = isBold && boldFace ? *boldFace : regularFace;
    // Height in bits 0 to 15, the bold face in bit 16, the codepoint above: a regular 'A' (65) at
    // 20 pixels is 8519700. The bit tells which face is really used, so without a bold font both
    // styles share one entry.
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 17) |
                         (static_cast<uint64_t>(&face == boldFace) << 16) |
                         static_cast<uint64_t>(pixelHeight & 0xFFFF);
    if (auto it = placed.find(key); it != placed.end()) return it->second;

    GlyphBitmap bitmap = face.bake(codepoint, static_cast<float>(pixelHeight));
    const int w = bitmap.width + 2,
              h = bitmap.height + 2; // a blank border stops neighbours bleeding in
    if (w > side || h > side) bitmap = GlyphBitmap{};
    // Glyphs stand side by side on shelves as high as their tallest one. At side 128, 20-wide
    // cells go to x 74 and 94; the third would end at 134, so it opens a shelf at x 0, y 66.
    if (shelfX + w > side) {
        shelfX = 0;
        shelfY += shelfHeight;
        shelfHeight = 0;
    }
    if (shelfY + h > side) {
        // Also empties `placed` and resets the shelf, so x0 and y0 must be computed after it.
        clear();
        ++restarts;
    }
    const int x0 = shelfX + 1, y0 = shelfY + 1;
    for (int y = 0; y < bitmap.height; ++y) {
        std::copy_n(bitmap.coverage.begin() + y * bitmap.width, bitmap.width,
                    texels.begin() + (y0 + y) * side + x0);
    }
    shelfX += w;
    shelfHeight = std::max(shelfHeight, h);
    changed = true;

    const float inv = 1.0f / static_cast<float>(side);
    AtlasGlyph g{x0 * inv,
                 y0 * inv,
                 (x0 + bitmap.width) * inv,
                 (y0 + bitmap.height) * inv,
                 bitmap.width,
                 bitmap.height,
                 bitmap.offsetX,
                 bitmap.offsetY};
    // The map keeps references stable as it grows; only clear() ends them. Blank glyphs are stored
    // too, so they are not baked again.
    return placed.emplace(key, g).first->second;
}

// Reading resets the flag, so a second caller would miss the change.
bool GlyphAtlas::takeChanged() {
    const bool was = changed;
    changed = false;
    return was;
}

} // namespace engine
