// Decimal numbers from scenario and check text: the accepted forms, the refused ones, and the
// same values as the standard library's from_chars where that library has one.
#include "engine/core/Decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <optional>
#include <string_view>

namespace {

using engine::parseDecimal;
using engine::parseDecimalFloat;

TEST(Decimal, readsTheFormsOfANumberAndRefusesTheRest) {
    const std::pair<std::string_view, std::optional<double>> cases[] = {
        {"0", 0.0},     {"-3", -3.0},    {"0.5", 0.5},      {".25", 0.25},      {"3.", 3.0},
        {"1e-3", 1e-3}, {"2E+2", 200.0}, {"-1.5e1", -15.0}, {"4e-320", 4e-320}, {"", {}},
        {"-", {}},      {".", {}},       {"-.", {}},        {"+1", {}},         {" 1", {}},
        {"1 ", {}},     {"1,5", {}},     {"1e", {}},        {"1e+", {}},        {"1.5x", {}},
        {"0x10", {}},   {"inf", {}},     {"nan", {}},       {"--1", {}},        {"1e999", {}},
        {"1e-400", {}}, {"1..2", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseDecimal(text), expected) << text;
}

TEST(Decimal, roundsAFloatOnceFromTheText) {
    // Just above halfway between 1 and the next float: straight to a float it rounds up, but
    // through a double it would land on the halfway value and round to even, to 1.
    EXPECT_EQ(parseDecimalFloat("1.000000059604644775390625000001"), 1.0000001192092896f);
    EXPECT_EQ(parseDecimalFloat("0.1"), 0.1f);
    EXPECT_EQ(parseDecimalFloat("1e39"), std::nullopt);
    EXPECT_EQ(parseDecimalFloat("1e-50"), std::nullopt);
}

#if defined(__cpp_lib_to_chars)
// from_chars's reading of the whole text, or none.
template <typename T> std::optional<T> fromChars(std::string_view text) {
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
#endif

TEST(Decimal, givesTheValuesOfTheLibrarysFromChars) {
#if defined(__cpp_lib_to_chars)
    const std::string_view texts[] = {
        "0.1",
        "2.675",
        "-123.456e-7",
        "9007199254740993",
        "1.7976931348623157e308",
        "2.2250738585072011e-308",
        "5e-324",
        "0.30000000000000004",
        "123456789012345678901234567890",
        "1.000000059604644775390625000001",
        "3.4028235e38",
        "1.17549435e-38",
        ".000001",
        "1e-40",
        "1e-46",
        "-0",
    };
    for (std::string_view text : texts) {
        EXPECT_EQ(parseDecimal(text), fromChars<double>(text)) << text;
        EXPECT_EQ(parseDecimalFloat(text), fromChars<float>(text)) << text;
    }
#else
    GTEST_SKIP() << "this C++ library has no floating-point from_chars to compare with";
#endif
}

} // namespace
