/*
 * Copies out an environment variable; unset and empty look alike.
 */
#include "platform/ofLocale.h"

#include <cstdlib>

std::string ofGetEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value == nullptr ? std::string() : std::string(value);
}
