#pragma once

namespace Brinmoor {

class MenuScreen;
class ScreenManager;

// Fills the program-wide menu with "Play" and "Exit" and puts it on the stack.
void setUpTitleMenu(ScreenManager& manager);
// The menu entries' actions.
void onPlay(MenuScreen& menu);
void onExit(MenuScreen& menu);
// After a level: clears the stack and brings the menu back, which prepares
// level 1 again as it loads.
void returnToTitleMenu(ScreenManager& manager);

}  // namespace Brinmoor
