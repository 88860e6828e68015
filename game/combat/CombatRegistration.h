// The combat module's registration: damage receivers, destruction, shooters, spawner, dummies.
#pragma once

// Registers every combat component type (and the mission's, which they build on); calling
// it again does nothing.
void registerCombatComponents();
