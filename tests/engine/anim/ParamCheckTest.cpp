// The scenario's parameter check: floats within tolerance, bools, triggers, unknown names, bad
// text.
#include "engine/anim/Anim.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct CheckCase {
    const char* name;
    const char* expected;
    bool holds;
};

TEST(ParamCheck, ComparesEachKindWithItsOwnWords) {
    Animator a;
    a.setFloat("horizontal", 0.5f);
    a.setBool("flymode", true);
    a.setTrigger("fireplay");
    a.setTrigger("go");
    a.resetTrigger("go");

    const CheckCase cases[] = {
        {"horizontal", "0.5", true},
        {"horizontal", "0.50005", true}, // within the default 1e-4
        {"horizontal", "0.501", false},
        {"horizontal", "true", false}, // a float is not a bool
        {"flymode", "true", true},
        {"flymode", "false", false},
        {"flymode", "1", false},
        {"fireplay", "set", true},
        {"fireplay", "unset", false},
        {"fireplay", "true", false}, // a trigger answers only set or unset
        {"go", "unset", true},
        // Never written: it reads as the controller's default, and nothing else.
        {"vertical", "0", true},
        {"vertical", "unset", true},
        {"vertical", "false", true},
        {"vertical", "0.3", false},
        {"vertical", "set", false},
        {"horizontal", "half", false},
        {"horizontal", "", false},
    };
    for (const CheckCase& c : cases) {
        const ParamCheck r = checkParam(a, c.name, c.expected);
        EXPECT_EQ(r.holds, c.holds) << c.name << " " << c.expected << ": " << r.message;
        EXPECT_EQ(r.message.empty(), r.holds) << "a failed check says why, a held one says nothing";
    }
}

TEST(ParamCheck, MessageSaysWhatWasFound) {
    Animator a;
    a.setFloat("vertical", -1);
    const ParamCheck r = checkParam(a, "vertical", "0.5");
    EXPECT_EQ(r.message, "expected parameter \"vertical\" at 0.5, found -1 (a float)");
    EXPECT_TRUE(checkParam(a, "vertical", "-0.9", 0.2f).holds) << "a wider tolerance";
}

} // namespace
