// The interface: screen-space canvases of rectangles, labels, images, buttons,
// sliders and scroll texts, pointer routing, and the immediate-mode overlay.
//
// Cost and limits: UiSystem walks the active objects under enabled canvases once
// per frame (again after each pointer event that ran bindings, and once before the
// pointer events while a DialogFocus is enabled), reusing its buffers; the draw
// lists reuse their command slots. A warm frame allocates only
// to order two or more canvases (one list of root objects) and when a label's
// text outgrows last frame's copy. Only screen-space canvases exist; interface
// components outside a canvas are laid out but not drawn.
#pragma once

// Rectangles and layout
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

// Components
#include "engine/ui/Button.h"
#include "engine/ui/ComposedSprite.h"
#include "engine/ui/DialogFocus.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEnums.h"
#include "engine/ui/UiRegistration.h"

// The frame: pointer routing and what the renderer draws
#include "engine/ui/DrawCommand.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

// Immediate-mode drawing (engine::overlay()) and text
#include "engine/ui/Overlay.h"
#include "engine/ui/Utf8.h"

// Scenario support
#include "engine/ui/ButtonSearch.h"
