#pragma once

// The program's window under the one name the program entry uses: freeglut's
// window on the desktop, the page's canvas in the browser. Each back end
// lives in its own folder and the build compiles only its own.
#ifdef __EMSCRIPTEN__
#include "platform/web/ofAppWebWindow.h"
using ofAppGlutWindow = ofAppWebWindow;
#else
#include "platform/desktop/ofAppGlutWindow.h"
#endif
