// Registering the service components with the component registry.
#pragma once

// ZorvantAds, CallAdsBySceneIndex, AnalyticsInitial, RateUS, MoreGames and privacypolicy under
// those names, with ZorvantAds's static _instance. Calling it again does nothing.
void registerServiceComponents();
