// Keeps Mesa's GL drivers loaded to the end of a windowed test, so the leak checker can name them.
#pragma once

#include <dlfcn.h>

namespace testsupport {

// The drivers are loaded and unloaded with each window; what they keep to the end would be
// reported under the leak checker from code that is gone by then, and no suppression could name
// it. Loaded here for good, their names show in the report and tests/support/sdl.lsan
// matches them. A library that is not installed is skipped.
inline void keepGlDriversLoaded() {
    for (const char* library :
         {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    }
}

} // namespace testsupport
