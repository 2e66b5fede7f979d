#pragma once

#include <string>

// Parts of the data folder that a back end may fetch only when they are first
// wanted: the browser leaves the pictures of every level after the first out
// of its first download, so the game starts as soon as the first level is
// there. A part is named by its folder under the data root ("Levels/Moonmere").
enum class ofContentState { Ready, Loading, Failed };

// Where the folder's files stand, starting to fetch them when they are not at
// hand. Failed comes once for each failed fetch: asking again tries again.
// The desktop has its whole data folder on disk: always Ready.
ofContentState ofRequestContent(const std::string& folder);
