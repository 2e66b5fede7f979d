/*
 * Grades a finished run against its par and turns medals, play times and splits into text. Both
 * time formats go through clock(), which expects frames of zero or more, so its callers deal with
 * the sign first. The medals' numeric values serve as the ranks too, which is why medalOfRank()
 * can test a range and cast.
 */
#include "core/Medal.h"

#include <cstdio>
#include <cstdlib>

#include "core/Translations.h"

namespace Brinmoor {

namespace {
constexpr int framesPerSecond = 60;

std::string clock(int frames, bool alwaysMinutes) {
    const int whole = frames / framesPerSecond;
    // The remainder is taken first, so the result stays within 0 to 99: 59 frames over give 5900 /
    // 60 = 98.
    const int hundredths = frames % framesPerSecond * 100 / framesPerSecond;
    char text[32];
    if (alwaysMinutes || whole >= 60)
        std::snprintf(text, sizeof text, "%d:%02d.%02d", whole / 60, whole % 60, hundredths);
    else
        std::snprintf(text, sizeof text, "%d.%02d", whole, hundredths);
    return text;
}
}  // namespace

Medal medalFor(int score, int frames, const Par& par) {
    if (par.score <= 0) return Medal::bronze;
    // Compares in whole numbers, without rounding: for a par of 1000, a score of 750 gives 3000 >=
    // 3000 and is silver, 749 gives 2996 and is bronze.
    if (score < par.score) return score * 4 >= par.score * 3 ? Medal::silver : Medal::bronze;
    // Time counts only once the par score is reached, and a run of exactly the par time still
    // earns the higher medal.
    return par.frames > 0 && frames <= par.frames ? Medal::aboveGold : Medal::gold;
}

std::string medalName(Medal medal) {
    switch (medal) {
        case Medal::bronze:
            return C_("medal", "Bronze");
        case Medal::silver:
            return C_("medal", "Silver");
        case Medal::gold:
            return C_("medal", "Gold");
        case Medal::aboveGold:
            return C_("medal", "Above gold");
        case Medal::none:
            break;
    }
    return "";
}

const char* medalCount(Medal medal, int count) {
    // A negative count becomes 0, as the cast alone would turn it into a huge number and choose
    // the plural form for that.
    const auto n = static_cast<unsigned long>(count < 0 ? 0 : count);
    switch (medal) {
        // TRANSLATORS: a count of medals won, as in "Medals: 2 gold, 1 silver".
        case Medal::bronze:
            return CP_("medals won", "%d bronze", "%d bronze", n);
        case Medal::silver:
            return CP_("medals won", "%d silver", "%d silver", n);
        case Medal::gold:
            return CP_("medals won", "%d gold", "%d gold", n);
        case Medal::aboveGold:
            return CP_("medals won", "%d above gold", "%d above gold", n);
        case Medal::none:
            break;
    }
    return "";
}

int medalStars(Medal medal) {
    switch (medal) {
        case Medal::bronze:
            return 1;
        case Medal::silver:
            return 2;
        case Medal::gold:
        case Medal::aboveGold:
            return 3;
        case Medal::none:
            break;
    }
    return 0;
}

Medal medalOfRank(int rank) {
    // Checked before the cast, so no value outside the enum gets through; rank 0 lies below bronze
    // and ends as none too.
    if (rank < static_cast<int>(Medal::bronze) || rank > static_cast<int>(Medal::aboveGold))
        return Medal::none;
    return static_cast<Medal>(rank);
}

std::string formatPlayTime(int frames) {
    return clock(frames < 0 ? 0 : frames, true);
}

std::string formatSplit(int frames, int against) {
    const int difference = frames - against;
    // An exact tie takes the minus sign and reads "-0.00"; 90 frames behind reads "+1.50".
    return (difference <= 0 ? "-" : "+") + clock(std::abs(difference), false);
}

}  // namespace Brinmoor
