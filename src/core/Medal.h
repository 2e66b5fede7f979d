#pragma once

#include <string>

namespace Brinmoor {

// What a finished level earns against its par. Finishing is bronze; 75 per
// cent of the par score is silver; the par score is gold; the par score
// within the par time is above gold. A level whose par score is 0 (no par
// run has collected a star there yet) measures nothing beyond finishing:
// bronze only, so no silver or gold is handed out for nothing. A par time of
// 0 likewise gives no medal above gold. The rank is what the player's medal
// file keeps.
enum class Medal { none = 0, bronze = 1, silver = 2, gold = 3, aboveGold = 4 };

struct Par {
    int score = 0;
    int frames = 0;  // play frames, 60 a second
};

// The medal of a finished run of `frames` play frames with `score`.
Medal medalFor(int score, int frames, const Par& par);
// "Bronze", "Silver", "Gold", "Above gold" in the player's language; empty
// for none.
std::string medalName(Medal medal);
// "%d gold" and the like, the form for `count` in the player's language
// ("%d" stands for the count); empty for none.
const char* medalCount(Medal medal, int count);
// How many of the panel's three stars a medal lights (above gold lights all
// three and rings them).
int medalStars(Medal medal);
// A medal file's rank back to a medal; none for anything out of range.
Medal medalOfRank(int rank);

// Play frames as the clock shows them, m:ss.cc (60 frames a second, the
// hundredths rounded down).
std::string formatPlayTime(int frames);
// A split: the difference of `frames` to `against`, with its sign (ahead is
// "-", behind "+"), as s.cc or m:ss.cc.
std::string formatSplit(int frames, int against);

}  // namespace Brinmoor
