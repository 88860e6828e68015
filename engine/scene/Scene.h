// The scene module: scene and template files, the build list, loading.
//
// Cost and limits: a scene file is read and checked whole before any object
// exists, so a broken file costs no objects and the running scene is never
// touched by it. A template file is read once; every instance and spawn copies
// the parsed tree. Asynchronous loads read their file in one frame and check
// it in the next; the switch itself happens in one end of frame.
#pragma once

// Loading scenes, the build list, templates
#include "engine/scene/SceneManager.h"
