// A check that starts from a kept copy of the level gives what playing the
// run from the level's first frame gives: the outcome, the score, the time
// and the run as recorded, for the shipped runs, for runs whose inputs come
// later (other copies, or the latest before them), for a run cut short and
// for one whose first inputs differ; the same again once the copies exist.

#include <gtest/gtest.h>

#include <regex>

#include "RunVerifier.h"
#include "ServerFixture.h"
#include "platform/ofUtils.h"

using namespace Brinmoor::Server;

namespace {

// Every input after the first frame `by` frames later.
std::string delayed(const std::string& run, int by) {
    std::istringstream in(run);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        const int frame = std::atoi(line.c_str());
        if (frame > 1 && line.find(" at ") == std::string::npos)
            line = std::to_string(frame + by) + line.substr(line.find(' '));
        else if (line.find(" at ") != std::string::npos)
            continue;
        out += line + "\n";
    }
    return out;
}

TEST(VerifierTest, StartingFromAKeptCopyGivesWhatPlayingFromTheStartGives) {
    ofSetDataPathRoot(std::string(BRINMOOR_SOURCE_DIR) + "/bin/data/");
    VerifyLimits fromStart;
    fromStart.fromSnapshots = false;
    GameRunVerifier plain(journeyBoard(), fromStart);
    GameRunVerifier kept(journeyBoard(), VerifyLimits{});

    std::vector<std::string> runs;
    for (const servertest::ShippedRun& run : servertest::shippedRuns()) {
        runs.push_back(run.text);
        runs.push_back(delayed(run.text, 37));
    }
    const std::string& first = servertest::shippedRuns()[0].text;
    runs.push_back(delayed(first, 16 * 30));  // past the copies a trunk keeps
    std::istringstream lines(first);
    std::string cut;
    for (std::string line; std::getline(lines, line) && std::atoi(line.c_str()) < 1300;) cut += line + "\n";
    runs.push_back(cut);
    // Hints the player had seen show as banners and do not stop the level.
    const std::string withBanners =
        std::regex_replace(first, std::regex("\nversion "), "\nbanners 1 2 3 4\nversion ");
    runs.push_back(withBanners);
    runs.push_back(delayed(withBanners, 37));
    // Nothing after the first frame: the check ends before any copy a trunk keeps.
    runs.push_back(cut.substr(0, cut.find("\n1 keyup 13\n") + 12));
    runs.push_back(
        std::regex_replace(first, std::regex("\n1 keyup 13\n"), "\n1 keyup 13\n1 key 32\n2 keyup 32\n"));

    int finished = 0;
    for (int round = 0; round < 2; ++round) {
        for (const std::string& run : runs) {
            const Verdict expected = plain.verify(run);
            const Verdict got = kept.verify(run);
            EXPECT_EQ(static_cast<int>(expected.outcome), static_cast<int>(got.outcome)) << got.why;
            EXPECT_EQ(expected.score, got.score);
            EXPECT_EQ(expected.frames, got.frames);
            EXPECT_EQ(expected.runFrames, got.runFrames);
            EXPECT_EQ(expected.run, got.run);
            finished += expected.outcome == Verdict::Outcome::finished ? 1 : 0;
        }
    }
    EXPECT_GE(finished, 2 * 5) << "the shipped runs finish";
    EXPECT_LT(finished, 2 * static_cast<int>(runs.size())) << "the cut run does not";
}

}  // namespace

namespace {

// A check that runs out of time says so, and keeps nothing.
TEST(VerifierTest, ACheckPastItsTimeLimitIsRefusedAsSuch) {
    ofSetDataPathRoot(std::string(BRINMOOR_SOURCE_DIR) + "/bin/data/");
    VerifyLimits hurried;
    hurried.fromSnapshots = false;
    hurried.maxTime = std::chrono::milliseconds(1);
    GameRunVerifier verifier(journeyBoard(), hurried);
    const Verdict verdict = verifier.verify(servertest::shippedRuns()[0].text);
    EXPECT_EQ(static_cast<int>(Verdict::Outcome::timedOut), static_cast<int>(verdict.outcome)) << verdict.why;
    EXPECT_TRUE(verdict.run.empty());
}

}  // namespace
