// Best scores kept on disk: what a missing, damaged or unreachable file or
// folder does, and that a new best replaces the old one whole or not at all.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "TestData.h"
#include "core/BestScores.h"

using namespace Brinmoor;
namespace fs = std::filesystem;

namespace {

class BestScoresTest : public testing::Test {
protected:
    void SetUp() override { folder = temp.path() + "scores"; }

    // The file's whole content, or "(none)".
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return "(none)";
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& name, const std::string& text) const {
        fs::create_directories(folder);
        std::ofstream(folder + "/" + name, std::ios::binary) << text;
    }

    // Runs `step` and returns what it printed.
    template <typename Step>
    static std::string said(Step step) {
        testing::internal::CaptureStdout();
        step();
        return testing::internal::GetCapturedStdout();
    }
    static int lines(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    testdata::TempDataDir temp;
    std::string folder;
    BestScores scores;
};

TEST_F(BestScoresTest, AMissingFileIsNoBestScoreAndSaysSoOnce) {
    std::string out = said([&] { scores.useFolder(folder); });
    EXPECT_EQ("", out) << "the folder is made without a word";
    EXPECT_TRUE(fs::is_directory(folder));
    std::optional<int> best;
    out = said([&] { best = scores.best("Snowdrift"); });
    EXPECT_FALSE(best);
    EXPECT_EQ(1, lines(out)) << out;
    EXPECT_NE(std::string::npos, out.find(folder + "/Snowdrift.best")) << out;
    out = said([&] { best = scores.best("Snowdrift"); });
    EXPECT_EQ("", out) << "read once a run";

    EXPECT_TRUE(scores.record("Snowdrift", 0)) << "the first score is a best, even 0";
    EXPECT_EQ("0\n", contents(folder + "/Snowdrift.best"));
}

// Whatever is in a damaged file, it counts as no best score, says so in one
// line, and the next score replaces it.
TEST_F(BestScoresTest, ADamagedFileIsNoBestScoreAndTheNextScoreReplacesIt) {
    const char* const damaged[] = {
        "",                        // empty, as a crash during a plain write leaves it
        "\n",                      // only the newline
        "abc\n",                   // not a number
        "12abc\n",                 // a number and more
        "-5\n",                    // scores are never negative
        "+5\n",                    //
        " 300\n",                  // no spaces
        "300\n\n",                 // one line only
        "2147483648\n",            // past the largest int
        "99999999999999999999\n",  // far past it
        "1200\r\n",                // written elsewhere, not by the game
        "\x01\x02\x03",            // binary junk
        "000000000000000000000000000000000000000000000000000000007\n",  // too long for a score file
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        write("Snowdrift.best", text);
        scores.useFolder(folder);
        std::optional<int> best = 1;
        const std::string out = said([&] { best = scores.best("Snowdrift"); });
        EXPECT_FALSE(best);
        EXPECT_EQ(1, lines(out)) << out;
        EXPECT_NE(std::string::npos, out.find("does not hold a score")) << out;
        EXPECT_TRUE(scores.record("Snowdrift", 40));
        EXPECT_EQ("40\n", contents(folder + "/Snowdrift.best"));
    }
    // For contrast, what the game writes reads back, with or without the newline.
    for (const char* text : {"2147483647\n", "0", "0450\n"}) {
        write("Snowdrift.best", text);
        scores.useFolder(folder);
        EXPECT_EQ(std::stoi(text), scores.best("Snowdrift")) << text;
    }
}

TEST_F(BestScoresTest, AFileThatCannotBeReadIsNoBestScore) {
    fs::create_directories(folder + "/Snowdrift.best");  // a folder where the file should be
    scores.useFolder(folder);
    std::optional<int> best = 1;
    const std::string out = said([&] { best = scores.best("Snowdrift"); });
    EXPECT_FALSE(best);
    EXPECT_EQ(1, lines(out)) << out;
    EXPECT_NE(std::string::npos, out.find("cannot read")) << out;
}

TEST_F(BestScoresTest, ANewBestReplacesTheOldOneAndALowerScoreLeavesIt) {
    write("Snowdrift.best", "500\n");
    scores.useFolder(folder);
    EXPECT_EQ(500, scores.best("Snowdrift"));
    EXPECT_FALSE(scores.record("Snowdrift", 400));
    EXPECT_FALSE(scores.record("Snowdrift", 500)) << "a tie is not a new best";
    EXPECT_EQ("500\n", contents(folder + "/Snowdrift.best"));
    EXPECT_TRUE(scores.record("Snowdrift", 700));
    EXPECT_EQ(700, scores.best("Snowdrift"));
    EXPECT_EQ("700\n", contents(folder + "/Snowdrift.best"));
    EXPECT_FALSE(fs::exists(folder + "/Snowdrift.best.tmp")) << "no temporary file left behind";

    // Levels keep their own files, and a new run reads what the last one kept.
    EXPECT_TRUE(scores.record("Frostbite", 300));
    BestScores nextRun;
    nextRun.useFolder(folder);
    EXPECT_EQ(700, nextRun.best("Snowdrift"));
    EXPECT_EQ(300, nextRun.best("Frostbite"));
}

// The write goes to a temporary file first; when that fails, the old best
// is untouched, the new one is kept for the session, and one line says so.
TEST_F(BestScoresTest, WhenTheWriteFailsTheOldBestStaysOnDisk) {
    write("Snowdrift.best", "500\n");
    scores.useFolder(folder);
    // A folder in the temporary file's place makes the write fail, even for root.
    fs::create_directories(folder + "/Snowdrift.best.tmp");
    bool newBest = false;
    const std::string out = said([&] { newBest = scores.record("Snowdrift", 900); });
    EXPECT_TRUE(newBest);
    EXPECT_EQ(1, lines(out)) << out;
    EXPECT_NE(std::string::npos, out.find("kept for this session")) << out;
    EXPECT_EQ("500\n", contents(folder + "/Snowdrift.best"));
    EXPECT_EQ(900, scores.best("Snowdrift")) << "the session keeps the new best";
    EXPECT_FALSE(scores.record("Snowdrift", 800));
}

// A home the game cannot write to (read-only, or not a folder at all): one
// line, and the scores work for the session without touching the disk.
TEST_F(BestScoresTest, AFolderThatCannotBeUsedKeepsScoresForTheSession) {
    struct Case {
        const char* what;
        std::string path;
        bool applies;
    };
    std::ofstream(temp.path() + "a-file") << "x";
    fs::create_directories(temp.path() + "read-only");
    ::chmod((temp.path() + "read-only").c_str(), 0555);
    const Case cases[] = {
        {"below a file", temp.path() + "a-file/brinmoor", true},
        // Permissions do not stop root, so this case only tells as a user.
        {"in a read-only folder", temp.path() + "read-only/brinmoor", ::geteuid() != 0},
        {"no home at all", "", true},
    };
    for (const Case& c : cases) {
        if (!c.applies) continue;
        SCOPED_TRACE(c.what);
        const std::string out = said([&] { scores.useFolder(c.path); });
        EXPECT_EQ(1, lines(out)) << out;
        EXPECT_NE(std::string::npos, out.find("this session only")) << out;
        EXPECT_TRUE(scores.isSessionOnly());
        bool first = false, second = true;
        std::optional<int> best;
        const std::string later = said([&] {
            first = scores.record("Snowdrift", 300);
            second = scores.record("Snowdrift", 200);
            best = scores.best("Snowdrift");
        });
        EXPECT_EQ("", later) << "said once, not at every score";
        EXPECT_TRUE(first);
        EXPECT_FALSE(second);
        EXPECT_EQ(300, best);
        if (!c.path.empty()) {
            EXPECT_FALSE(fs::exists(c.path));
        }
    }
    ::chmod((temp.path() + "read-only").c_str(), 0755);
}

// Level titles come from level files: none of them writes outside the folder.
TEST_F(BestScoresTest, LevelTitlesBecomePlainFileNamesInTheFolder) {
    scores.useFolder(folder);
    for (const char* title : {"../../escape", "/etc/passwd", "", "Snow drift", ".hidden"}) {
        SCOPED_TRACE(title);
        const std::string file = scores.fileFor(title);
        EXPECT_EQ(folder, fs::path(file).parent_path().string());
        EXPECT_NE('.', fs::path(file).filename().string()[0]);
        EXPECT_TRUE(scores.record(title, 10));
        EXPECT_EQ("10\n", contents(file));
    }
}

TEST(BestScoreFolder, FollowsXdgDataHomeThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
    struct Case {
        const char* xdg;  // nullptr: not set
        const char* home;
        const char* folder;
    } cases[] = {
        {"/data/alice", "/home/alice", "/data/alice/brinmoor"},
        {nullptr, "/home/alice", "/home/alice/.local/share/brinmoor"},
        {"", "/home/alice", "/home/alice/.local/share/brinmoor"},
        {"relative/path", "/home/alice", "/home/alice/.local/share/brinmoor"},  // ignored, as XDG says
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        if (c.home)
            ::setenv("HOME", c.home, 1);
        else
            ::unsetenv("HOME");
        EXPECT_EQ(c.folder, defaultBestScoreFolder());
    }
    if (savedXdg)
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (savedHome)
        ::setenv("HOME", home.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
