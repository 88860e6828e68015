// The one GL header of the game: <GLES3/gl3.h> (libGLESv2) on phones and in the gles build, the
// GL loader (libepoxy) for desktop GL everywhere else. Only the renderer, the window and their
// benchmark include it.
#pragma once

#if defined(__ANDROID__) || defined(ROBOCITY_GLES)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
