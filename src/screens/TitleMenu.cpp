#include "screens/TitleMenu.h"

namespace Brinmoor {

void returnToTitleMenu(ScreenManager&) {}

}  // namespace Brinmoor
