// The recipe parser: what a good recipe reads as, and the message every kind of bad entry gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SoundRecipe.h"

using namespace engine;

namespace {

// Feeds JSON text to parseSoundRecipes() and checks both halves of its result: the recipes it
// could read and the messages for those it could not. One call can fill both, since a bad recipe
// does not stop its neighbours. The helper here puts a recipe body into a complete file under the
// name "zap"; the two after it search the messages and join them for failure output. File names
// passed in are mere labels for the messages, as the text is given directly.
std::string wrap(const std::string& recipeBody) {
    return R"({"sounds": {"zap": )" + recipeBody + "}}";
}

// The pieces must all occur in the same message, in whatever order; pieces spread over two
// messages do not count. With no errors the answer is false.
bool anyErrorHas(const RecipeParseResult& r, const std::vector<std::string>& pieces) {
    for (const std::string& e : r.errors) {
        bool all = true;
        for (const std::string& p : pieces)
            all = all && e.find(p) != std::string::npos;
        if (all) return true;
    }
    return false;
}

std::string joined(const RecipeParseResult& r) {
    std::string all;
    for (const std::string& e : r.errors)
        all += e + "\n";
    return all;
}

} // namespace

TEST(RecipeParser, ReadsEveryFieldOfALayer) {
    const std::string text = wrap(R"({"duration": 2, "peak": 0.4, "loop": true, "layers": [
        {"wave": "saw", "frequency": 110, "sweepTo": 55, "gain": 0.5, "attack": 0.01, "decay": 0.2,
         "sustain": 0.3, "hold": 0.5, "release": 0.1, "lowpass": 800, "lowpassTo": 200, "start": 0.25,
         "step": 0.125, "rhythm": "x.x.", "notes": [0, 7, -12], "vary": 0.1}]})");
    const RecipeParseResult r = parseSoundRecipes(text, "sounds.json");
    ASSERT_TRUE(r.errors.empty()) << joined(r);
    // Stops the test here if the count is wrong, because the next line indexes the list.
    ASSERT_EQ(r.recipes.size(), 1u);
    const SoundRecipe& s = r.recipes[0];
    EXPECT_EQ(s.name, "zap");
    EXPECT_FLOAT_EQ(s.duration, 2);
    EXPECT_FLOAT_EQ(s.peak, 0.4f);
    EXPECT_TRUE(s.loop);
    ASSERT_EQ(s.layers.size(), 1u);
    const SoundLayer& l = s.layers[0];
    EXPECT_EQ(l.wave, Waveform::Saw);
    EXPECT_FLOAT_EQ(l.frequency, 110);
    EXPECT_FLOAT_EQ(l.sweepTo, 55);
    EXPECT_FLOAT_EQ(l.gain, 0.5f);
    EXPECT_FLOAT_EQ(l.attack, 0.01f);
    EXPECT_FLOAT_EQ(l.decay, 0.2f);
    EXPECT_FLOAT_EQ(l.sustain, 0.3f);
    EXPECT_FLOAT_EQ(l.hold, 0.5f);
    EXPECT_FLOAT_EQ(l.release, 0.1f);
    EXPECT_FLOAT_EQ(l.lowpass, 800);
    EXPECT_FLOAT_EQ(l.lowpassTo, 200);
    EXPECT_FLOAT_EQ(l.start, 0.25f);
    EXPECT_FLOAT_EQ(l.step, 0.125f);
    EXPECT_EQ(l.rhythm, "x.x.");
    // Notes may go below zero: -12 has to survive as a signed number.
    EXPECT_EQ(l.notes, (std::vector<int>{0, 7, -12}));
    EXPECT_FLOAT_EQ(l.vary, 0.1f);
}

TEST(RecipeParser, EachBadEntryNamesTheFileTheRecipeTheLayerAndTheField) {
    struct Case {
        const char* recipe;
        std::vector<std::string> pieces; // all in one message
    };
    // Layers are counted from 1, so a fault in the second is reported as layer 2. Field names must
    // match exactly, and "sweepto" is refused as unknown. The two huge notes guard against
    // narrowing before the range check: cut to 32 bits, 4294967298 would become 2 and
    // 18446744073709551615 would become -1, both small enough to pass for real notes. The message
    // has to show the number as it was written.
    const Case cases[] = {
        {R"({"layers": [{"wave": "sine"}]})", {"recipe \"zap\"", "field \"duration\"", "missing"}},
        {R"({"duration": "long", "layers": [{"wave": "sine"}]})",
         {"recipe \"zap\"", "\"duration\"", "number"}},
        {R"({"duration": 0, "layers": [{"wave": "sine"}]})", {"\"duration\"", "out of range"}},
        {R"({"duration": 900, "layers": [{"wave": "sine"}]})", {"\"duration\"", "out of range"}},
        {R"({"duration": 1, "peak": 1.0, "layers": [{"wave": "sine"}]})",
         {"\"peak\"", "out of range"}},
        {R"({"duration": 1, "loop": 1, "layers": [{"wave": "sine"}]})",
         {"\"loop\"", "true or false"}},
        {R"({"duration": 1, "layers": []})", {"recipe \"zap\"", "field \"layers\""}},
        {R"({"duration": 1})", {"field \"layers\""}},
        {R"({"duration": 1, "lenght": 2, "layers": [{"wave": "sine"}]})",
         {"field \"lenght\"", "unknown field"}},
        {R"({"duration": 1, "layers": [{"wave": "sine"}, {"wave": "sqare"}]})",
         {"recipe \"zap\", layer 2", "field \"wave\"", "sqare"}},
        {R"({"duration": 1, "layers": [{"frequency": 100}]})",
         {"layer 1", "field \"wave\"", "missing"}},
        {R"({"duration": 1, "layers": [{"wave": 3}]})", {"layer 1", "field \"wave\""}},
        {R"({"duration": 1, "layers": ["sine"]})", {"layer 1", "not an object"}},
        {R"({"duration": 1, "layers": [{"wave": "sine", "frequency": -5}]})",
         {"layer 1", "field \"frequency\"", "out of range"}},
        {R"({"duration": 1, "layers": [{"wave": "sine", "frequency": 99999}]})",
         {"\"frequency\"", "out of range"}},
        {R"({"duration": 1, "layers": [{"wave": "sine", "sustain": 2}]})",
         {"\"sustain\"", "out of range"}},
        {R"({"duration": 1, "layers": [{"wave": "sine", "attack": -0.1}]})",
         {"\"attack\"", "out of range"}},
        {R"({"duration": 1, "layers": [{"wave": "sine", "start": 1.5}]})",
         {"\"start\"", "out of range"}},
        {R"({"duration": 1, "layers": [{"wave": "sine", "rhythm": "x-x-", "step": 0.1}]})",
         {"\"rhythm\"", "'x'"}},
        {R"({"duration": 1, "layers": [{"wave": "sine", "rhythm": "x.x."}]})",
         {"field \"step\"", "rhythm"}},
        {R"({"duration": 1, "layers": [{"wave": "sine", "notes": [0, 1.5]}]})",
         {"\"notes\"", "1.5"}},
        {R"({"duration": 1, "layers": [{"wave": "sine", "notes": [0, 60]}]})", {"\"notes\"", "60"}},
        {R"({"duration": 1, "layers": [{"wave": "sine", "notes": [4294967298]}]})",
         {"\"notes\"", "4294967298"}},
        {R"({"duration": 1, "layers": [{"wave": "sine", "notes": [18446744073709551615]}]})",
         {"\"notes\"", "18446744073709551615"}},
        {R"({"duration": 1, "layers": [{"wave": "sine", "notes": []}]})", {"\"notes\""}},
        {R"({"duration": 1, "layers": [{"wave": "sine", "vary": 0.9}]})",
         {"\"vary\"", "out of range"}},
        {R"({"duration": 1, "layers": [{"wave": "sine", "sweepto": 50}]})",
         {"layer 1", "field \"sweepto\"", "unknown field"}},
        {R"("sine")", {"recipe \"zap\"", "not an object"}},
    };
    for (const Case& c : cases) {
        const RecipeParseResult r = parseSoundRecipes(wrap(c.recipe), "content/sounds.json");
        // One fault drops the whole recipe, even when another of its layers is good, as in the
        // case with a bad second layer.
        EXPECT_TRUE(r.recipes.empty()) << c.recipe;
        std::vector<std::string> pieces = c.pieces;
        // Adds the file name to what the same message must contain. The case is const, so the
        // pieces are copied first.
        pieces.insert(pieces.begin(), "content/sounds.json: ");
        EXPECT_TRUE(anyErrorHas(r, pieces)) << c.recipe << "\ngave:\n" << joined(r);
    }
}

TEST(RecipeParser, ABrokenRecipeLeavesTheOthersLoaded) {
    const RecipeParseResult r = parseSoundRecipes(R"({"sounds": {
        "good": {"duration": 0.1, "layers": [{"wave": "sine"}]},
        "bad": {"duration": 0.1, "layers": [{"wave": "buzz"}]},
        "alsoGood": {"duration": 0.2, "layers": [{"wave": "noise"}]}}})",
                                                  "sounds.json");
    ASSERT_EQ(r.recipes.size(), 2u);
    // The recipes keep the order of the file. Sorted by name, "alsoGood" would come before "good".
    EXPECT_EQ(r.recipes[0].name, "good");
    EXPECT_EQ(r.recipes[1].name, "alsoGood");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("recipe \"bad\", layer 1, field \"wave\""), std::string::npos)
        << r.errors[0];
}

TEST(RecipeParser, BrokenFilesGiveOneMessageWithThePlace) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"{\"sounds\": {\n  \"a\": {\"duration\": 1,,}\n}}", {"sounds.json: ", "line 2, column"}},
        {"", {"sounds.json: ", "line 1"}},
        {"[1, 2]", {"sounds.json: ", "field \"sounds\""}},
        {R"({"sounds": []})", {"sounds.json: ", "field \"sounds\""}},
        {R"({"sound": {}})", {"sounds.json: ", "field \"sound\"", "unknown"}},
        {R"({"sounds": {"a": {"duration": 1e400, "layers": [{"wave": "sine"}]}}})",
         {"sounds.json: ", "number overflow", "1e400"}},
    };
    // A reader that calls itself for each bracket could run out of stack on 100000 levels. The
    // parser has to give up past 32 and say where.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepNotes =
        R"({"sounds": {"a": {"duration": 1, "layers": [{"wave": "sine", "notes": )" + deep +
        "}]}}}";
    const RecipeParseResult tooDeep = parseSoundRecipes(deepNotes, "sounds.json");
    EXPECT_TRUE(anyErrorHas(tooDeep, {"sounds.json: line 1, column ", "nested deeper than 32"}))
        << joined(tooDeep);
    for (const Case& c : cases) {
        const RecipeParseResult r = parseSoundRecipes(c.text, "sounds.json");
        // Unlike a fault inside one recipe, these leave nothing to load.
        EXPECT_TRUE(r.recipes.empty()) << c.text;
        EXPECT_TRUE(anyErrorHas(r, c.pieces)) << c.text << "\ngave:\n" << joined(r);
    }
}
