// Store page addresses: the ids are encoded, so no setting can add to the query.
#include "engine/kits/StoreAddresses.h"

#include "engine/platform/Settings.h"

namespace engine {

// Builds store links by joining the configured host, a fixed path and an id passed through
// encodeQueryValue. The encoder works byte by byte, so a UTF-8 character outside ASCII becomes
// several escapes.
std::string encodeQueryValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        // Where char is signed, a byte above 0x7F would be negative and so would the index c >> 4
        // into kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High four bits first, then the low four: '&' is 0x26 and becomes %26.
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string storeProductAddress(const Settings& settings) {
    return settings.publisher.storeWebAddress +
           "/store/apps/details?id=" + encodeQueryValue(settings.publisher.appStoreId);
}

std::string storeDeveloperAddress(const Settings& settings) {
    return settings.publisher.storeWebAddress +
           "/store/apps/developer?id=" + encodeQueryValue(settings.publisher.developerStoreId);
}

} // namespace engine
