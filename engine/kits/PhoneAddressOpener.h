// The phone's address opener: SDL's URL call, which raises an Android intent for the address.
#pragma once

#include "engine/kits/AddressOpener.h"

namespace engine {

class PhoneAddressOpener : public AddressOpener {
  protected:
    // command.back() is the address (openCommand's last argument).
    ServiceResult launch(const std::vector<std::string>& command) override;
};

} // namespace engine
