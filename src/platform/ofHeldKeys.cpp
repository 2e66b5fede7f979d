/*
 * Folds a letter's codes into one: 'P' (80), Ctrl+P (16) and 'p' all give 'p'.
 */
#include "platform/ofHeldKeys.h"

int ofDesktopPhysicalKey(int code) {
    if (code >= 'A' && code <= 'Z') return code - 'A' + 'a';
    if (code >= 1 && code <= 26 && code != 8 && code != 9 && code != 13) return code - 1 + 'a';
    return code;
}
