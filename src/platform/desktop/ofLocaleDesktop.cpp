/*
 * Gives an empty language list, as no browser is asked here.
 */
#include "platform/ofLocale.h"

std::vector<std::string> ofGetBrowserLanguages() {
    return {};
}
