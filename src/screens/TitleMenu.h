#pragma once

namespace Brinmoor {

class MenuScreen;
class ScreenManager;

// Fills the program-wide menu with "Play" and "Exit" and puts it on the stack.
void setUpTitleMenu(ScreenManager& manager);
// The menu entries' actions.
void onPlay(MenuScreen& menu);
void onExit(MenuScreen& menu);
// After a level: prepares level 1 again and brings the menu back. Called from
// inside the stack's update by a screen that the new level replaces, so the
// replacement waits until the manager's walk has returned.
void returnToTitleMenu(ScreenManager& manager);

}  // namespace Brinmoor
