// Finished levels kept beside the best scores: they survive a restart, a
// missing or damaged file costs the progress alone in one line, and a save
// replaces the file whole.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestData.h"
#include "core/BestScores.h"
#include "core/LevelProgress.h"

using namespace Brinmoor;
namespace fs = std::filesystem;

namespace {

class LevelProgressTest : public testing::Test {
protected:
    void SetUp() override {
        folder = temp.path() + "scores";
        quietly([&] { scores.useFolder(folder); });
    }

    template <typename Step>
    static std::string quietly(Step step) {
        testing::internal::CaptureStdout();
        step();
        return testing::internal::GetCapturedStdout();
    }
    static int lines(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    std::string contents() const {
        std::ifstream in(folder + "/progress", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    testdata::TempDataDir temp;
    std::string folder;
    BestScores scores;
};

TEST_F(LevelProgressTest, AFinishedLevelSurvivesARestartBesideTheBestScores) {
    LevelProgress progress(scores);
    const std::string said = quietly([&] { EXPECT_FALSE(progress.isFinished("Snowdrift")); });
    EXPECT_EQ(1, lines(said)) << "a missing file is said once: " << said;
    quietly([&] {
        progress.markFinished("Snowdrift");
        progress.markFinished("Moonmere");
        progress.markFinished("Snowdrift");
    });
    EXPECT_EQ(folder + "/progress", progress.filePath());
    EXPECT_EQ("Moonmere\nSnowdrift\n", contents());
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find("progress."))
            << "a temporary file was left: " << entry.path();

    LevelProgress restarted(scores);
    EXPECT_EQ("", quietly([&] {
                  EXPECT_TRUE(restarted.isFinished("Snowdrift"));
                  EXPECT_TRUE(restarted.isFinished("Moonmere"));
                  EXPECT_FALSE(restarted.isFinished("Duskwood"));
              }));
}

// Whatever the file holds, the game goes on: one line, no level finished,
// and the next finished level writes a sound file over it.
TEST_F(LevelProgressTest, ADamagedFileCostsTheProgressOnlyInOneLine) {
    const std::string damaged[] = {std::string("Snowdrift\n\0\xff junk", 17), "Snowdrift\n\nMoonmere\n",
                                   "Snowdrift", "../../etc\n", std::string(70000, 'a') + "\n"};
    for (const std::string& text : damaged) {
        fs::create_directories(folder);
        std::ofstream(folder + "/progress", std::ios::binary) << text;
        LevelProgress progress(scores);
        const std::string said = quietly([&] { EXPECT_FALSE(progress.isFinished("Snowdrift")); });
        EXPECT_EQ(1, lines(said)) << said;
        EXPECT_NE(std::string::npos, said.find("damaged")) << said;
        quietly([&] { progress.markFinished("Duskwood"); });
        EXPECT_EQ("Duskwood\n", contents());
    }
    // A folder in the file's place cannot be read or replaced: still one line each.
    fs::remove(folder + "/progress");
    fs::create_directories(folder + "/progress");
    LevelProgress progress(scores);
    const std::string said = quietly([&] {
        EXPECT_FALSE(progress.isFinished("Snowdrift"));
        progress.markFinished("Snowdrift");
    });
    EXPECT_EQ(2, lines(said)) << said;
    EXPECT_TRUE(progress.isFinished("Snowdrift")) << "kept for the session";
}

// Without a folder the progress lasts the session; a folder given later is
// read afresh, as the best scores are.
TEST_F(LevelProgressTest, SessionOnlyProgressFollowsTheBestScoresFolder) {
    BestScores session;
    LevelProgress progress(session);
    EXPECT_EQ("", progress.filePath());
    EXPECT_EQ("", quietly([&] { progress.markFinished("Snowdrift"); }));
    EXPECT_TRUE(progress.isFinished("Snowdrift"));
    quietly([&] { session.useFolder(folder); });
    quietly([&] { EXPECT_FALSE(progress.isFinished("Snowdrift")); });
    quietly([&] { progress.markFinished("Moonmere"); });
    EXPECT_EQ("Moonmere\n", contents());
    session.reset();
    EXPECT_FALSE(progress.isFinished("Moonmere"));
}

}  // namespace
