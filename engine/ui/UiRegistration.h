// Registering the interface components with the component registry.
#pragma once

namespace engine {

// Canvas, RectTransform, Text, Image, Button, Slider and ScrollText, under those
// names. Calling it again does nothing.
void registerUiComponents();

} // namespace engine
