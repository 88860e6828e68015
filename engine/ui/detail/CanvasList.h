// The canvases that are enabled and active, in every world: what the interface walk starts from.
#pragma once

#include <vector>

namespace engine {
class Canvas;
}

namespace engine::detail {

std::vector<Canvas*>& enabledCanvases();

} // namespace engine::detail
