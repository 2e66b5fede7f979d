#pragma once

#include <string>
#include <vector>

// Content paths are relative to the data folder. By default it is the
// folder "data" next to the running executable, whatever the working
// directory; tests and tools point it elsewhere.
std::string ofToDataPath(const std::string& path);
void ofSetDataPathRoot(const std::string& root);
std::string ofGetDataPathRoot();

// Folder that holds the running executable, with a trailing slash; "./"
// where it cannot be told (and in the browser, whose page is its folder).
std::string ofGetExecutableDir();

// Appends the whole file at `path` (not a data path) to `bytes`; false when
// it cannot be opened or a read fails.
bool ofReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes);
