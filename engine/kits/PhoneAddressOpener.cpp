// Addresses on the phone: handed to SDL, which starts the intent.
#include "engine/kits/PhoneAddressOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

ServiceResult PhoneAddressOpener::launch(const std::vector<std::string>& command) {
    const std::string& address = command.back();
    if (const std::string why = openUrlThroughSdl(address); !why.empty()) {
        const std::string message =
            cat("address opener: the system did not open ", address, ": ", why);
        logError(message);
        return ServiceResult::failed(message);
    }
    return ServiceResult::ok();
}

} // namespace engine
