// Best scores kept on disk: what a missing, damaged or unreachable file or
// folder does, and that a new best replaces the old one whole or not at all.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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
    static std::vector<std::string> filesIn(const std::string& path) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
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
    EXPECT_EQ((std::vector<std::string>{"Snowdrift.best"}), filesIn(folder))
        << "no temporary file left behind";

    // Levels keep their own files, and a new run reads what the last one kept.
    EXPECT_TRUE(scores.record("Frostbite", 300));
    BestScores nextRun;
    nextRun.useFolder(folder);
    EXPECT_EQ(700, nextRun.best("Snowdrift"));
    EXPECT_EQ(300, nextRun.best("Frostbite"));
}

// Runs `step` with files limited to two bytes, so the first write to a new
// file fails part way, even for root; returns what it printed (through a
// pipe, which the limit does not touch).
template <typename Step>
std::string saidWithTinyFiles(Step step) {
    int ends[2];
    if (::pipe(ends) != 0) return "(no pipe)";
    std::cout.flush();
    const int out = ::dup(1);
    ::dup2(ends[1], 1);
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit tiny = old;
    tiny.rlim_cur = 2;
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    step();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    std::cout.flush();
    ::dup2(out, 1);
    ::close(out);
    ::close(ends[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(ends[0]);
    return text;
}

// The write goes to a temporary file first; when that fails, the old best
// is untouched, the new one is kept for the session, and one line names the
// call that failed and why.
TEST_F(BestScoresTest, WhenTheWriteFailsTheOldBestStaysOnDisk) {
    write("Snowdrift.best", "500\n");
    scores.useFolder(folder);
    EXPECT_EQ(500, scores.best("Snowdrift"));
    bool newBest = false;
    const std::string out = saidWithTinyFiles([&] { newBest = scores.record("Snowdrift", 900); });
    EXPECT_TRUE(newBest);
    EXPECT_EQ(1, lines(out)) << out;
    EXPECT_NE(std::string::npos, out.find("(write: File too large)")) << out;
    EXPECT_NE(std::string::npos, out.find("kept for this session")) << out;
    EXPECT_EQ("500\n", contents(folder + "/Snowdrift.best"));
    EXPECT_EQ((std::vector<std::string>{"Snowdrift.best"}), filesIn(folder))
        << "no temporary file left behind";
    EXPECT_EQ(900, scores.best("Snowdrift")) << "the session keeps the new best";
    EXPECT_FALSE(scores.record("Snowdrift", 800));
}

// The temporary file is made new under a name of its own, never opened
// through what is already there: a link left at the old fixed name is
// neither followed nor written through.
TEST_F(BestScoresTest, TheTemporaryFileIsNewAndFollowsNoLink) {
    write("Snowdrift.best", "500\n");
    std::ofstream(temp.path() + "victim") << "keep\n";
    fs::create_symlink(temp.path() + "victim", folder + "/Snowdrift.best.tmp");
    scores.useFolder(folder);
    EXPECT_TRUE(scores.record("Snowdrift", 900));
    EXPECT_EQ("900\n", contents(folder + "/Snowdrift.best"));
    EXPECT_EQ("keep\n", contents(temp.path() + "victim"));
    EXPECT_FALSE(fs::is_symlink(folder + "/Snowdrift.best"));
}

// Two games on one folder, each with the best it read at start: the one
// that finishes second with a lower score must not undo the other's best.
TEST_F(BestScoresTest, ABestSavedByAnotherGameIsNeverLowered) {
    write("Snowdrift.best", "100\n");
    BestScores other;
    scores.useFolder(folder);
    other.useFolder(folder);
    EXPECT_EQ(100, scores.best("Snowdrift"));
    EXPECT_EQ(100, other.best("Snowdrift"));
    EXPECT_TRUE(other.record("Snowdrift", 500));
    EXPECT_FALSE(scores.record("Snowdrift", 300)) << "300 is no best beside 500";
    EXPECT_EQ("500\n", contents(folder + "/Snowdrift.best"));
    EXPECT_EQ(500, scores.best("Snowdrift")) << "and this game knows it now";
    EXPECT_TRUE(scores.record("Snowdrift", 700));
    EXPECT_EQ("700\n", contents(folder + "/Snowdrift.best"));
}

// Two processes recording a few hundred scores each into one folder, both
// rising and in a shuffled order: after every step the file holds a plain
// score no lower than any this process has recorded, and at the end the
// highest either recorded.
TEST_F(BestScoresTest, TwoProcessesSavingAtOnceKeepTheFileWholeAndTheHighestBest) {
    // Mostly rising, with lower ones between; one process's odd, the other's even.
    const auto scoresOf = [](int which) {
        std::vector<int> list;
        unsigned seed = 12345u + static_cast<unsigned>(which);
        for (int i = 0; i < 300; ++i) {
            seed = seed * 1103515245u + 12345u;
            list.push_back(2 * (i * 10 + static_cast<int>((seed >> 16) % 40)) + which);
        }
        return list;
    };
    fs::create_directories(folder);
    const auto play = [&](int which) {
        BestScores mine;
        mine.useFolder(folder);
        int highest = 0;
        for (const int score : scoresOf(which)) {
            mine.record("Snowdrift", score);
            highest = std::max(highest, score);
            const std::string text = contents(folder + "/Snowdrift.best");
            const int kept = std::atoi(text.c_str());
            if (text != std::to_string(kept) + "\n") return 10;  // not a whole score
            if (kept < highest) return 11;                       // a best was lowered
        }
        return 0;
    };
    pid_t children[2];
    for (int which = 0; which < 2; ++which) {
        children[which] = ::fork();
        ASSERT_GE(children[which], 0);
        if (children[which] == 0) {
            std::cout.setstate(std::ios::failbit);  // the first read's line, twice
            ::_exit(play(which));
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(0, WEXITSTATUS(status)) << "10: a damaged file, 11: a lowered best";
    }
    int highest = 0;
    for (int which = 0; which < 2; ++which)
        for (const int score : scoresOf(which)) highest = std::max(highest, score);
    EXPECT_EQ(std::to_string(highest) + "\n", contents(folder + "/Snowdrift.best"));
    EXPECT_EQ((std::vector<std::string>{"Snowdrift.best"}), filesIn(folder))
        << "no temporary file left behind";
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
