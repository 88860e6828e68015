// UTF-8 decoding that never fails: bad bytes become U+FFFD.
#include "engine/ui/Utf8.h"

namespace engine {

// Decodes UTF-8 one code point at a time and encodes code points back into bytes. All decoding
// goes through nextCodepoint, which moves the position by at least one byte on each call, so the
// loops that validate, count and decode come to an end. A bad sequence costs one byte, and
// decoding resumes at the very next one.
char32_t nextCodepoint(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    size_t length;
    char32_t cp;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        // Reached by a continuation byte without a lead (0x80 to 0xBF) and by 0xF8 and above.
        ++pos;
        return kReplacementCharacter;
    }
    // Must come before the loop below, which would otherwise read past the end of the text.
    if (pos + length > text.size()) {
        ++pos;
        return kReplacementCharacter;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacementCharacter;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacementCharacter;
    }
    pos += length;
    return cp;
}

bool isValidUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        // A literal U+FFFD in the text is valid; only a one-byte skip marks a bad byte.
        if (nextCodepoint(text, pos) == kReplacementCharacter && pos - start == 1) return false;
    }
    return true;
}

size_t codepointCount(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count)
        nextCodepoint(text, pos);
    return count;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so this capacity is enough.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();)
        out.push_back(nextCodepoint(text, pos));
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        // The replacement then takes the three-byte branch and comes out as EF BF BD.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace engine
