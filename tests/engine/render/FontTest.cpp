// Text: layout with the font's own metrics (the ellipsis included), fitting, and
// the glyph atlas.
#include <gtest/gtest.h>

#include "TestCity.h"

namespace rendertest {
namespace {

using namespace engine;

// The interface font from the content folder, where the game reads it.
constexpr const char* kFontFile = ROBOCITY_SOURCE_DIR "/content/fonts/DejaVuSans.ttf";

// Loads the game's real interface font for each test and checks text layout, shortening and the
// glyph atlas against the font's own measurements instead of stored numbers. Layout places the
// glyphs, fitWidth is judged by laying out its result again, and the atlas draws glyphs from the
// same font into one square of pixels. If loading fails, SetUp stops the test before its body can
// use the null font. The last test needs no font and covers loading failures.
class FontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        font = Font::load(kFontFile);
        ASSERT_NE(font, nullptr)
            << "the content folder's interface font (scripts/copy-fonts puts it there)";
    }
    std::unique_ptr<Font> font;
};

TEST_F(FontTest, LayoutAdvancesByTheFontsMetricsThroughTheEllipsis) {
    const float px = 32;
    ASSERT_TRUE(font->hasGlyph(U'\u2026'));
    const TextLayout layout = font->layout("Level 3\u2026", px);
    // Seven characters and the ellipsis make eight: the space is placed as a glyph too, and the
    // three UTF-8 bytes of the ellipsis become one.
    ASSERT_EQ(layout.glyphs.size(), 8u);
    EXPECT_EQ(layout.glyphs.back().codepoint, U'\u2026');

    float x = 0;
    char32_t previous = 0;
    for (const PlacedGlyph& g : layout.glyphs) {
        // Kerning belongs to a pair, so it is added before the position is compared and is skipped
        // for the first glyph, while the advance is added after.
        if (previous) x += font->kerning(previous, g.codepoint, px);
        EXPECT_FLOAT_EQ(g.x, x);
        EXPECT_FLOAT_EQ(g.baseline, font->metrics(px).ascent);
        x += font->advance(g.codepoint, px);
        previous = g.codepoint;
    }
    EXPECT_FLOAT_EQ(layout.width, x);
    // The ellipsis is a glyph of its own, not a missing-glyph box or a single stop.
    EXPECT_GT(font->advance(U'\u2026', px), font->advance(U'.', px));
    EXPECT_NEAR(font->metrics(px).ascent + font->metrics(px).descent, px, 0.5f);
}

TEST_F(FontTest, LinesStackAndTheWidestSetsTheWidth) {
    const TextLayout layout = font->layout("ab\nlonger line\n", 20);
    // The closing line break opens a third, empty line, which counts towards the height as well.
    EXPECT_EQ(layout.lineCount, 3);
    EXPECT_FLOAT_EQ(layout.width, font->layout("longer line", 20).width);
    EXPECT_FLOAT_EQ(layout.height, 3 * font->metrics(20).lineHeight);
    // Line breaks get no glyph, so glyph 2, after a and b, is the first of the second line.
    EXPECT_FLOAT_EQ(layout.glyphs[2].baseline - layout.glyphs[0].baseline,
                    font->metrics(20).lineHeight);
}

TEST_F(FontTest, FitWidthCutsWithAnEllipsisOnlyWhenNeeded) {
    const std::string text = "Destroy all enemy cars";
    const float full = font->layout(text, 24).width;
    EXPECT_EQ(font->fitWidth(text, 24, full + 1), text);
    for (float width : {full * 0.6f, full * 0.3f}) {
        const std::string fitted = font->fitWidth(text, 24, width);
        EXPECT_TRUE(fitted.ends_with("\u2026")) << fitted;
        EXPECT_LE(font->layout(fitted, 24).width, width);
        // The ellipsis takes three bytes in UTF-8; without them the rest must be an unchanged
        // beginning of the text.
        EXPECT_TRUE(text.starts_with(fitted.substr(0, fitted.size() - 3)));
    }
    // The ellipsis is the least that comes back, even when it is itself wider than the room given.
    EXPECT_EQ(font->fitWidth(text, 24, 1), "\u2026");
}

TEST_F(FontTest, AtlasBakesEachGlyphOnceWithItsCoverage) {
    GlyphAtlas atlas(*font, nullptr, 256);
    const AtlasGlyph first = atlas.glyph(U'W', 40);
    EXPECT_GT(first.width, 20);
    EXPECT_GT(first.height, 20);
    EXPECT_TRUE(atlas.takeChanged());
    const AtlasGlyph again = atlas.glyph(U'W', 40);
    EXPECT_EQ(again.u0, first.u0);
    // Asking also clears the mark, and a glyph found in the atlas does not set it again.
    EXPECT_FALSE(atlas.takeChanged()); // nothing new to upload

    int covered = 0;
    // The atlas gives places as fractions of its side, so multiplying by 256 leads back to pixels.
    const int x0 = static_cast<int>(first.u0 * 256), y0 = static_cast<int>(first.v0 * 256);
    for (int y = 0; y < first.height; ++y) {
        for (int x = 0; x < first.width; ++x)
            covered += atlas.pixels()[(y0 + y) * 256 + x0 + x] > 128;
    }
    // Counting pixels more than half covered shows that the letter was really drawn at the place
    // reported.
    EXPECT_GT(covered, first.width * first.height / 6);

    // Filling it past its room starts it over instead of failing.
    for (char32_t c = U'A'; c <= U'Z'; ++c)
        atlas.glyph(c, 90);
    // The square has 65536 pixels, about 2520 for each of 26 letters or roughly 50 by 50, too
    // little at size 90.
    EXPECT_GE(atlas.generation(), 1);
    EXPECT_EQ(atlas.pixels()[0], 255); // the solid texels survive the restart
}

TEST(FontLoadTest, MissingOrBogusFontIsOneClearError) {
    LogCapture log;
    EXPECT_EQ(Font::load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(Font::load(ROBOCITY_SOURCE_DIR "/content/materials.json"), nullptr);
    // One error for the missing file and one for the file that exists but is no font.
    EXPECT_EQ(log.errors().size(), 2u);
}

} // namespace
} // namespace rendertest
