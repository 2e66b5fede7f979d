/*
 * Turns the leaderboard's state into text for the screens and passes their sends and reads on to
 * it. The overloads that take a Script format it and hand the text to the string overloads, so a
 * run is looked up and sent under the same text. worldTop() can be called again and again: a call
 * starts the reads that are due and returns whatever lines stand at that moment.
 */
#include "core/LeaderboardLines.h"

#include <cstddef>
#include <cstdio>

#include "core/Translations.h"

namespace Brinmoor {

LeaderboardOffer leaderboardOffer(const Leaderboard& board, const Script& run) {
    // Tested before formatting, so a board that is off or has no player costs no formatting. The
    // string overload repeats the test because a screen may call it directly.
    if (!board.enabled() || board.player().empty()) return {};
    return leaderboardOffer(board, InputScript::format(run));
}

LeaderboardOffer leaderboardOffer(const Leaderboard& board, const std::string& runText) {
    LeaderboardOffer offer;
    if (!board.enabled() || board.player().empty() || runText.empty()) return offer;
    const Leaderboard::Sent& sent = board.sentRun(runText);
    offer.line = Leaderboard::lineFor(sent);
    // Once the run has any other state the label stays empty, and `line` alone speaks for it.
    offer.offered = sent.state == Leaderboard::Sent::State::none;
    if (offer.offered) offer.label = _("Send to leaderboard");
    return offer;
}

void sendToLeaderboard(Leaderboard& board, const std::string& level, const Script& run) {
    sendToLeaderboard(board, level, InputScript::format(run));
}

void sendToLeaderboard(Leaderboard& board, const std::string& level, const std::string& runText) {
    if (runText.empty()) return;
    board.send(level, runText);
}

std::string frameTime(long long frames) {
    if (frames < 0) frames = 0;
    // Multiplying before dividing keeps the fraction: 1855 frames give 185500 / 60 = 3091
    // hundredths, shown as 0:30.91.
    const long long hundredths = frames * 100 / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return text;
}

WorldTop worldTop(Leaderboard& board, const std::string& level) {
    WorldTop shown;
    if (!board.enabled()) return shown;
    for (const bool byTime : {false, true}) {
        const auto state = board.top(level, byTime).state;
        if (state == Leaderboard::Top::State::none || state == Leaderboard::Top::State::failed)
            board.readTop(level, byTime, 3);
        // Looked up again after readTop(), so the state shown is the one after the request.
        const Leaderboard::Top& top = board.top(level, byTime);
        if (top.state == Leaderboard::Top::State::failed)
            shown.line = _("The world's best cannot be read just now");
        // Fills only an empty line, so a failed score list is not hidden by a time list still
        // being read; a failure above replaces either.
        if (top.state == Leaderboard::Top::State::reading && shown.line.empty())
            shown.line = _("Reading the world's best...");
        for (const LeaderboardEntry& entry : top.entries) {
            // The place is the position in the list, so equal scores still get different numbers.
            const std::size_t place = (byTime ? shown.byTime.size() : shown.byScore.size()) + 1;
            const std::string number = byTime ? frameTime(entry.frames) : std::to_string(entry.score);
            (byTime ? shown.byTime : shown.byScore)
                .push_back(std::to_string(place) + ". " + entry.name + "  " + number);
        }
    }
    const bool ready = board.top(level, false).state == Leaderboard::Top::State::ready &&
                       board.top(level, true).state == Leaderboard::Top::State::ready;
    // Only when both lists have been answered does an empty one mean that nobody has a run there.
    if (ready && shown.byScore.empty()) shown.line = _("No run on the world's board yet");
    return shown;
}

}  // namespace Brinmoor
