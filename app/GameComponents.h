// Registers the game's component types and static fields with the engine's registry.
#pragma once

// Called once, before anything is loaded.
void registerGameComponents();
