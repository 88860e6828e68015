// The painters added (UiPainter), in every world: what the interface's draw list asks per element.
#pragma once

#include <span>

namespace engine {
class UiPainter;
}

namespace engine::detail {

std::span<UiPainter* const> uiPainters();

} // namespace engine::detail
