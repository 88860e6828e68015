// The store pages the game links to, built from the settings' store host and ids.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct Settings;

// Percent-encodes a query value; blanks become '+', as the store writes developer names.
std::string encodeQueryValue(std::string_view value);
// HOST/store/apps/details?id=APP: the game's own page (rate us, feedback).
std::string storeProductAddress(const Settings& settings);
// HOST/store/apps/developer?id=DEVELOPER: the developer's page (more apps).
std::string storeDeveloperAddress(const Settings& settings);

} // namespace engine
