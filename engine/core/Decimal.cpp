// Decimal numbers through the C library's "C" locale, after checking their form here.
#include "engine/core/Decimal.h"

#include <locale.h>
#include <stdlib.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <string>

namespace engine {
namespace {

size_t digitsFrom(std::string_view text, size_t i) {
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

// [-] digits [. digits] [e [+|-] digits], with digits on at least one side of the point.
bool isDecimal(std::string_view text) {
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t intEnd = digitsFrom(text, i);
    size_t end = intEnd;
    bool hasDigits = intEnd > i;
    if (end < text.size() && text[end] == '.') {
        const size_t fracEnd = digitsFrom(text, end + 1);
        hasDigits = hasDigits || fracEnd > end + 1;
        end = fracEnd;
    }
    if (!hasDigits) return false;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t exp = end + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
        end = digitsFrom(text, exp);
        if (end == exp) return false;
    }
    return end == text.size();
}

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

template <typename T, typename Convert>
std::optional<T> parse(std::string_view text, Convert convert) {
    if (!isDecimal(text)) return std::nullopt;
    const std::string copy(text); // the C library wants a terminated string
    errno = 0;
    char* end = nullptr;
    const T value = convert(copy.c_str(), &end, cLocale());
    // Too large gives infinity; too small for even the smallest subnormal gives zero with
    // ERANGE (a subnormal result keeps its value and counts).
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    if (errno == ERANGE && value == T(0)) return std::nullopt;
    return value;
}

} // namespace

std::optional<double> parseDecimal(std::string_view text) {
    return parse<double>(text, strtod_l);
}

std::optional<float> parseDecimalFloat(std::string_view text) {
    return parse<float>(text, strtof_l);
}

} // namespace engine
