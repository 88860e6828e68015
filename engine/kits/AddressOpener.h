// Handing an address to the system to show in the browser or the store app.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/kits/ServiceResult.h"

namespace engine {

// Why the address may not be opened, or empty when it may: only http://, https://
// and the phone store's market: addresses, of printable characters without blanks.
// Anything else (file:, javascript:, a newline) could make the system do more than show a page.
std::string addressRefusal(std::string_view address);

// The program and its arguments for posix_spawnp: the address is one argument, never
// read by a shell.
std::vector<std::string> openCommand(std::string_view address);

// Every request is appended to recordings().urls, refused ones included; a refused
// address is logged and returned as a failure, and nothing is started for it.
class AddressOpener {
  public:
    virtual ~AddressOpener() = default;
    ServiceResult open(std::string_view address);

  protected:
    // Starts `command` (openCommand's result) for an address that passed the check.
    virtual ServiceResult launch(const std::vector<std::string>& command) = 0;
};

} // namespace engine
