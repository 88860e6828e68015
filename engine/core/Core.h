// The engine core: scene objects, components and the frame.
//
// Cost and limits: lookups by name and tag are index lookups (a bucket per
// interned name); per-frame hooks cost only for the types that override them;
// spawning copies a parsed template tree without touching any file.
#pragma once

// Objects and components
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Require.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

// The world and its frame
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

// Timed sequences (co_await waitSeconds, nextFrame, waitUntil)
#include "engine/core/Sequence.h"

// Registering types: fields, operations, sequences, statics
#include "engine/core/CallBinding.h"
#include "engine/core/Registry.h"
#include "engine/core/TypeBuilder.h"

// Log, random, application state
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SharedRandom.h"
