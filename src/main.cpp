#include "platform/ofAppGlutWindow.h"
#include "platform/ofAppRunner.h"
#include "testApp.h"

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
    if (!window.isOpen()) return 1;
    ofRunApp(new testApp);
    return 0;
}
