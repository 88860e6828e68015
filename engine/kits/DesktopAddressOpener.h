// The desktop address opener: xdg-open started with posix_spawnp, the address as its one argument.
#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

#include "engine/kits/AddressOpener.h"

namespace engine {

class DesktopAddressOpener : public AddressOpener {
  public:
    // Starts the program and returns its process id, or -1 with errno set.
    using Spawn = std::function<pid_t(const std::vector<std::string>& command)>;

    // `spawn` is for tests; the default starts the program with posix_spawnp.
    explicit DesktopAddressOpener(Spawn spawn = {});
    // Collects the children that have ended; never waits for one that has not.
    ~DesktopAddressOpener() override;

  protected:
    ServiceResult launch(const std::vector<std::string>& command) override;

  private:
    void reapEnded();

    Spawn spawn;
    std::vector<pid_t> children;
};

} // namespace engine
