#pragma once

#include <string>

// Content paths are relative to the data folder. By default it is the
// folder "data" next to the running executable, whatever the working
// directory; tests and tools point it elsewhere.
std::string ofToDataPath(const std::string& path);
void ofSetDataPathRoot(const std::string& root);
std::string ofGetDataPathRoot();

// Folder that holds the running executable, with a trailing slash.
std::string ofGetExecutableDir();
