#pragma once

// The kit's key code for one of SDL's keys: by the key's name (its SDL
// keycode, which follows the keyboard's layout), never by where it sits on
// the board, so "w" and the arrows mean the same on any layout. Letters come
// as their characters, upper case with Shift or Caps Lock and as their
// control codes with Ctrl; Enter, Esc, Space, Backspace, Tab and Delete as
// their ASCII codes; the arrows and the function and paging keys as OF_KEY_*
// codes (above the byte range). -1 for keys the game has no code for
// (Shift, Ctrl and the other modifiers on their own, media keys).
// `sdlKey` is an SDL_Keycode, `sdlMod` the event's SDL_Keymod.
int ofKeyFromSDL(int sdlKey, int sdlMod);
