#pragma once

// The program's window under the one name the program entry uses: SDL's
// window on the desktop, the page's canvas in the browser. Each back end
// lives in its own folder and the build compiles only its own.
#ifdef __EMSCRIPTEN__
#include "platform/web/ofAppWebWindow.h"
using ofAppWindow = ofAppWebWindow;
#else
#include "platform/desktop/ofAppSDLWindow.h"
using ofAppWindow = ofAppSDLWindow;
#endif
