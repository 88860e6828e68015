// The address check and the recording of every request.
#include "engine/kits/AddressOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Schemes compare without case, as the system's handlers do.
bool hasScheme(std::string_view address, std::string_view scheme) {
    if (address.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    }
    return true;
}

} // namespace

std::string addressRefusal(std::string_view address) {
    if (address.empty()) return "the address is empty";
    // Bytes from 0x80 up fail on either kind of char: as signed they are negative and not above
    // the blank, as unsigned they are not below 0x7f.
    const bool printable =
        std::all_of(address.begin(), address.end(), [](char c) { return c > ' ' && c < 0x7f; });
    if (!printable)
        return "the address holds a blank, a control character or a byte outside plain ASCII";
    for (std::string_view web : {"http://", "https://"}) {
        if (!hasScheme(address, web)) continue;
        const std::string_view rest = address.substr(web.size());
        if (rest.empty() || rest.front() == '/') return "the web address has no host";
        return {};
    }
    // 7 is the length of "market:", so the bare scheme falls through to the refusal below.
    if (hasScheme(address, "market:") && address.size() > 7) return {};
    return "only http, https and market addresses are opened";
}

std::vector<std::string> openCommand(std::string_view address) {
    return {"xdg-open", std::string(address)};
}

ServiceResult AddressOpener::open(std::string_view address) {
    recordings().urls.emplace_back(address);
    if (std::string why = addressRefusal(address); !why.empty()) {
        // Quoted with its escapes shown: a newline in the address must not split the log line.
        std::string shown;
        for (const char c : address) {
            const auto u = static_cast<unsigned char>(c);
            // The high and low four bits each pick a hex digit: a newline, 0x0a, gives digits 0
            // and a.
            if (u < 0x20 || u == 0x7f)
                shown += cat("\\x", "0123456789abcdef"[u >> 4], "0123456789abcdef"[u & 15]);
            else
                shown += c;
        }
        const std::string message = cat("address opener: refused \"", shown, "\": ", why);
        logError(message);
        return ServiceResult::failed(message);
    }
    return launch(openCommand(address));
}

} // namespace engine
