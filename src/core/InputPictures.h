#pragma once

#include <string>

namespace Brinmoor {

// The pictures that show a finger's tap have a variant that shows a click
// ("intro4.png" and "intro4_click.png"), made by the content tools. A
// player with a mouse sees the click, one on a touch screen the tap, as the
// words drawn in the game say "Click" or "Tap".
bool hasClickVariant(const std::string& picture);
// `picture`, or its click variant where it has one and the player has no
// touch screen.
std::string forPlayersInput(const std::string& picture);
// The click variant's file name ("NAME_click.png" for "NAME.png").
std::string clickVariant(const std::string& picture);

}  // namespace Brinmoor
