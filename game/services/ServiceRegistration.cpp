// The services module's registration.
#include "game/services/ServiceRegistration.h"

#include "engine/core/TypeBuilder.h"
#include "game/services/AnalyticsInitial.h"
#include "game/services/CallAdsBySceneIndex.h"
#include "game/services/MoreGames.h"
#include "game/services/RateUS.h"
#include "game/services/ZorvantAds.h"
#include "game/services/privacypolicy.h"

// Adds the service component types to the shared registry, each under a text name and, where it
// has one, with the function that describes its fields and operations. ZorvantAds::describe also
// registers "RateUs" and "MoreApps", the operation names the link buttons bind to.
void registerServiceComponents() {
    auto& types = engine::registry();
    types.add<ZorvantAds>("ZorvantAds", &ZorvantAds::describe);
    types.add<CallAdsBySceneIndex>("CallAdsBySceneIndex", &CallAdsBySceneIndex::describe);
    types.add<AnalyticsInitial>("AnalyticsInitial", nullptr); // no fields
    types.add<RateUS>("RateUS", &RateUS::describe);
    types.add<MoreGames>("MoreGames", &MoreGames::describe);
    types.add<privacypolicy>("privacypolicy", &privacypolicy::describe);
}
