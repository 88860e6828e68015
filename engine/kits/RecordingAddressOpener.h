// The headless address opener: it records and checks every request and opens nothing.
#pragma once

#include "engine/kits/AddressOpener.h"

namespace engine {

class RecordingAddressOpener : public AddressOpener {
  protected:
    ServiceResult launch(const std::vector<std::string>&) override { return ServiceResult::ok(); }
};

} // namespace engine
