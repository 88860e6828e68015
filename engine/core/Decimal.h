// Reading a decimal number from text the same way in every locale and with every C++ library
// (the phone's libc++ has no floating-point from_chars): "-12.5", ".5", "3.", "1e-3".
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The whole text must be the number: no blanks, no leading '+', no hexadecimal, infinity or
// NaN; a value beyond the type's range gives none. Each is rounded to the nearest value of its
// own type, so "0.1" as a float is the float nearest 0.1 (not a double rounded twice).
std::optional<double> parseDecimal(std::string_view text);
std::optional<float> parseDecimalFloat(std::string_view text);

} // namespace engine
