// Finding buttons by what their clicks call, as a tester names them ("GameDialogs.Dia_Success 3").
#pragma once

#include <string_view>

#include "engine/core/Value.h"

namespace engine {

class Button;
class World;

// The first button, in load order then hierarchy order, that is active in the
// scene, enabled and interactable, and whose click calls component.operation
// (with `argument` when not null, see argumentMatches), through a scene binding or
// a call added by code. Null when there is none.
Button* findButtonCalling(World& world, std::string_view component, std::string_view operation,
                          const Value* argument = nullptr);

} // namespace engine
