// Text labels keep UTF-8 byte for byte; decoding never fails on bad bytes; labels reach the draw
// list scaled.
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

using TextTest = UiTest;

} // namespace

// One decoder for labels, layout and cutting: each bad byte is one U+FFFD, and valid text comes
// back byte for byte from the encoder.
TEST(Utf8Test, DecodesValidTextAndReplacesEachBadByte) {
    constexpr char32_t R = kReplacementCharacter;
    struct Row {
        const char* what;
        std::string bytes;
        std::u32string expected;
        bool valid;
    };
    // The overlong rows are longer spellings of '/': C0 AF carries the bits of 0x2F, which must be
    // written as one byte. ED A0 80 would be the surrogate U+D800 and F4 90 80 80 would be
    // 0x110000, one past the last code point. A literal U+FFFD is valid input, so its presence in
    // the output does not prove a bad byte. "\xFF" stands apart from "b" because the hex escape
    // would otherwise take in the b.
    const Row rows[] = {
        {"ascii", "Go!", U"Go!", true},
        {"horizontal ellipsis", "\xE2\x80\xA6", {0x2026}, true},
        {"two bytes", "\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}, true},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}, true},
        {"the last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}, true},
        {"a literal replacement character", "\xEF\xBF\xBD", {R}, true},
        {"truncated at the end", "a\xE2\x80", {'a', R, R}, false},
        {"lone continuation byte", "\x80z", {R, 'z'}, false},
        {"overlong slash, two bytes", "\xC0\xAF", {R, R}, false},
        {"overlong slash, three bytes", "\xE0\x80\xAF", {R, R, R}, false},
        {"overlong slash, four bytes", "\xF0\x80\x80\xAF", {R, R, R, R}, false},
        {"surrogate half", "\xED\xA0\x80", {R, R, R}, false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, false},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}, false},
        {"invalid lead byte",
         "\xFF"
         "b",
         {R, 'b'},
         false},
        {"continuation missing mid-text", "\xE2(\xA6", {R, '(', R}, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(decodeUtf8(row.bytes), row.expected) << row.what;
        EXPECT_EQ(isValidUtf8(row.bytes), row.valid) << row.what;
        // The count must agree with the decoder on bad input too, where one broken sequence can
        // yield several characters.
        EXPECT_EQ(codepointCount(row.bytes), row.expected.size()) << row.what;
        // Bad bytes decode to U+FFFD, so the original cannot be rebuilt from them and the round
        // trip holds for valid rows alone.
        if (row.valid) {
            EXPECT_EQ(encodeUtf8(row.expected), row.bytes) << row.what;
        }
    }
    // The encoder replaces what UTF-8 cannot carry, here a surrogate and a value past the last
    // code point, with one U+FFFD apiece.
    EXPECT_EQ(encodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(TextTest, TextWithEllipsesStaysIntactThroughTheRegistryAndTheDrawList) {
    // The trailing space is part of the check: trimming the text anywhere on the way would fail
    // it.
    const std::string briefing = "Destroy the tanks\xE2\x80\xA6\xE2\x80\xA6 ";
    SceneObject& o = element("label", {0, 0, 400, 60});
    Text& label = o.addComponent<Text>();
    const FieldInfo* field = label.type().findField("text");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->set(&label, 0, briefing));
    EXPECT_EQ(std::get<std::string>(field->get(&label, 0)), briefing);
    // 17 letters and spaces, two ellipses and the final space make 20 characters, held in 24
    // bytes.
    EXPECT_EQ(codepointCount(label.text), 20u);

    frame();
    ASSERT_EQ(ui.sceneDrawList().size(), 1u);
    EXPECT_EQ(ui.sceneDrawList()[0].text, briefing);
}

TEST_F(TextTest, LabelsAreDrawnScaledAndBadFieldsAreMadeSafe) {
    overlay.setScreenSize({2560, 1440}); // scale 2
    SceneObject& o = element("label", {10, 20, 200, 50});
    Text& label = o.addComponent<Text>();
    label.text = "Level 3";
    label.fontSize = 18;
    // A number that matches no alignment, as a bad scene file could supply.
    label.alignment = static_cast<TextAlignment>(42);
    label.bold = true;
    SceneObject& silent = element("silent", {0, 0, 10, 10});
    silent.addComponent<Text>().text = "no size";
    silent.getComponent<Text>()->fontSize = -4;
    frame();

    ASSERT_EQ(ui.sceneDrawList().size(), 1u) << "a label of size 0 or less draws nothing";
    const DrawCommand& c = ui.sceneDrawList()[0];
    EXPECT_EQ(c.kind, DrawKind::Text);
    // The label's top edge is at (20 + 50) * 2 = 140 pixels from the bottom. Screen y runs
    // downwards, so the rectangle starts at 1440 - 140, while x, width and height are simply
    // doubled.
    EXPECT_EQ(c.rect, (Rect{20, 1440 - 140, 400, 100}));
    EXPECT_FLOAT_EQ(c.fontSize, 36);
    EXPECT_EQ(c.alignment, TextAlignment::UpperLeft) << "an unknown alignment reads as the default";
    EXPECT_TRUE(c.bold);
}
