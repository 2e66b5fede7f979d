// brinmoor-sim: the real game without a window, driven by an input script,
// tracing every frame; or, with --autopilot, a search for a way through the
// level that it writes down as an input script.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Autopilot.h"
#include "SimApp.h"
#include "SimOptions.h"
#include "core/BestScores.h"
#include "core/Digest.h"
#include "core/InputScript.h"
#include "level/Journey.h"
#include "platform/desktop/ofAppSDLWindow.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofUtils.h"
#include "screens/GameplayScreen.h"

using namespace Brinmoor;
using namespace Brinmoor::Sim;

namespace {

// How long a run goes on after its last scripted event when no --frames is
// given: ten seconds of game time to see what the last input did, or ten
// minutes when waiting for an --until milestone.
constexpr int settleFrames = 600;
constexpr int untilFrames = 36000;

// What the summary needs; kept outside the app, which the window loop owns
// and deletes, and read again if the game ends the process itself ("Exit").
struct RunState {
    std::FILE* trace = nullptr;
    int lastFrame = 0;
    int stopFrame = 0;
    unsigned until = 0;
    unsigned reached = 0;
    Phase phase = Phase::Menu;
    int score = 0;
    int playFrames = 0;
    double playSeconds = 0;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point frameStart;
    bool summarised = false;
};
RunState run;

void summarise() {
    if (run.summarised) return;
    run.summarised = true;
    if (run.trace != nullptr) std::fflush(run.trace);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - run.start).count();
    const double fps = seconds > 0 ? run.lastFrame / seconds : 0;
    const double playFps = run.playSeconds > 0 ? run.playFrames / run.playSeconds : 0;
    std::fprintf(stderr,
                 "brinmoor-sim: %d frames, phase %s, score %d, level %s, %.0f frames/s (%d play frames at "
                 "%.0f frames/s)\n",
                 run.lastFrame, phaseName(run.phase), run.score,
                 (run.reached & LevelCompleted) != 0 ? "completed" : "not completed", fps, run.playFrames,
                 playFps);
}

bool readScript(const std::string& path, Script& script) {
    ScriptError error;
    bool ok = false;
    if (path == "-") {
        ok = InputScript::parse(std::cin, script, error);
    } else {
        std::ifstream in(path);
        if (!in) {
            std::cerr << "brinmoor-sim: cannot read the input script \"" << path << "\"" << std::endl;
            return false;
        }
        ok = InputScript::parse(in, script, error);
    }
    if (!ok) std::cerr << "brinmoor-sim: " << path << ":" << error.line << ": " << error.message << std::endl;
    return ok;
}

void onFrame(SimApp& app, const FrameReport& report) {
    const auto now = std::chrono::steady_clock::now();
    if (report.phase == Phase::Play) {
        run.playFrames += 1;
        run.playSeconds += std::chrono::duration<double>(now - run.frameStart).count();
    }
    run.lastFrame = report.frame;
    run.phase = report.phase;
    run.reached = app.reached;
    if (report.gameplay != nullptr) run.score = report.gameplay->world.snowflake.score;
    if (run.trace != nullptr) {
        const std::string line = traceLine(app, report);
        std::fwrite(line.data(), 1, line.size(), run.trace);
        std::fputc('\n', run.trace);
    }
    if ((run.until != 0 && (report.milestones & run.until) != 0) || report.frame >= run.stopFrame)
        ofRequestClose();
    run.frameStart = std::chrono::steady_clock::now();
}

int simulate(const SimOptions& options, std::vector<InputEvent> script, const std::string& levelFile,
             const std::string& opening, const std::vector<int>& banners) {
    run.until = milestoneNamed(options.until);
    const int lastEvent = script.empty() ? 0 : script.back().frame;
    run.stopFrame =
        options.frames >= 0 ? options.frames : lastEvent + (run.until != 0 ? untilFrames : settleFrames);

    auto* app = new SimApp(script);
    if (!options.playerFolder.empty()) app->game.files.scores.useFolder(options.playerFolder);
    app->level = levelFile;
    app->opening = opening;
    app->banners = banners;
    app->settings().speed = options.speed;
    app->onFrame = [app](const FrameReport& report) { onFrame(*app, report); };
    run.start = std::chrono::steady_clock::now();
    run.frameStart = run.start;
    if (options.window) {
        ofAppSDLWindow window;
        ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
        if (!window.isOpen()) {
            delete app;
            std::cerr << "brinmoor-sim: no window could be opened" << std::endl;
            return 1;
        }
        if (run.stopFrame > 0)
            ofRunApp(app);
        else
            delete app;
    } else {
        ofAppHeadlessWindow window;
        ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
        window.setFrameCount(run.stopFrame);
        ofRunApp(app);
    }
    summarise();
    return run.until != 0 && (run.reached & run.until) == 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::cerr << "brinmoor-sim: " << error << "\n\n" << usageText();
        return 2;
    }
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    Script script;
    if (!options.inputPath.empty() && !readScript(options.inputPath, script)) return 2;
    if (!options.dataDir.empty()) ofSetDataPathRoot(options.dataDir);
    const std::string levelName = options.level.empty() ? script.level : options.level;
    const std::string levelFile = Brinmoor::findLevelFile(levelName);
    if (!levelName.empty() && levelFile.empty()) {
        std::cerr << "brinmoor-sim: no level is called \"" << levelName
                  << "\" (name a level file such as level3.xml, or its title)" << std::endl;
        return 2;
    }

    // A recorded run replays the same only on the level file it was recorded on.
    if (!script.digest.empty() && !levelFile.empty() && options.level.empty()) {
        const std::string now = Brinmoor::fileDigest(ofToDataPath("Levels//" + levelFile));
        if (now != script.digest)
            std::cerr << "brinmoor-sim: " << levelFile << " has changed since the run was recorded (digest "
                      << script.digest << ", now " << (now.empty() ? "unreadable" : now)
                      << "): it may not replay the same" << std::endl;
    }

    if (!options.tracePath.empty()) {
        if (options.tracePath == "-") {
            // The trace owns standard output; the game's own messages go to
            // standard error so they never break a JSON line.
            std::cout.rdbuf(std::cerr.rdbuf());
            run.trace = stdout;
        } else {
            run.trace = std::fopen(options.tracePath.c_str(), "w");
            if (run.trace == nullptr) {
                std::cerr << "brinmoor-sim: cannot write the trace \"" << options.tracePath << "\""
                          << std::endl;
                return 2;
            }
        }
    }
    if (options.autopilot) return runAutopilot(options, levelFile);
    // "Exit" on the title menu ends the process from inside the game.
    std::atexit(summarise);
    // --level names a level alone, opened as the story opens it.
    const std::string opening = options.level.empty() ? script.opening : std::string();
    const int status = simulate(options, std::move(script.events), levelFile, opening, script.banners);
    if (run.trace != nullptr && run.trace != stdout) std::fclose(run.trace);
    run.trace = nullptr;
    return status;
}
