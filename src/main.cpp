#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "BrinmoorApp.h"
#include "core/BestRuns.h"
#include "core/BestScores.h"
#include "core/CommandLine.h"
#include "core/Leaderboard.h"
#include "core/Translations.h"
#include "platform/ofAppRunner.h"
#include "platform/ofAppWindow.h"
#include "platform/ofGamepad.h"
#include "platform/ofHttp.h"
#include "platform/ofPlayerStorage.h"
#include "platform/ofSoundPlayer.h"
#include "platform/ofUtils.h"
#include "screens/RunReplay.h"

namespace {

bool isFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// In the build tree the content sits next to the executable; an installed
// game finds it where the install put it, relative to the executable, so
// the install works under any prefix.
std::string findDataFolder() {
    std::string beside = ofGetExecutableDir() + "data/";
    if (isFolder(beside)) return beside;
    std::string installed = ofGetExecutableDir() + BRINMOOR_INSTALLED_DATA;
    if (isFolder(installed)) return installed;
    std::cout << "No data folder found at " << beside << " or " << installed
              << ": the game runs without its pictures, sounds and levels (see --data)" << std::endl;
    return beside;
}

// The compiled catalogues: beside the executable in the build tree, else
// where the install put them (share/locale, as every Debian package's).
std::string findLocaleFolder() {
    std::string beside = ofGetExecutableDir() + "locale/";
    if (isFolder(beside)) return beside;
    return ofGetExecutableDir() + BRINMOOR_INSTALLED_LOCALE;
}

// A run's text, ready for `game` to watch from its next frame; else one
// line and false.
bool prepareRun(Brinmoor::Game& game, const std::string& text, const std::string& from) {
    std::string why;
    const std::unique_ptr<Brinmoor::Script> run =
        text.size() > Brinmoor::BestRuns::longestFile ? nullptr : Brinmoor::BestRuns::readRun(text, why);
    std::string levelFile;
    if (run != nullptr && Brinmoor::RunReplay::fits(*run, levelFile, why)) {
        game.replay.watchNext(*run, levelFile);
        return true;
    }
    std::cout << "brinmoor: " << from
              << " is not a run this game can play: " << (why.empty() ? "it is too large" : why) << std::endl;
    return false;
}

// The run the command line names, ready to watch; else one line and false.
bool prepareReplay(Brinmoor::Game& game, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) {
        text.resize(Brinmoor::BestRuns::longestFile + 1);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (!in && !in.eof()) {
        std::cout << "brinmoor: cannot read the run " << path << std::endl;
        return false;
    }
    return prepareRun(game, text, path);
}

// Only a server the player named is ever asked anything; the unsent runs
// wait in the player's folder (`folder`, empty while it is session-only).
void useLeaderboard(Brinmoor::Leaderboard& board, const std::string& server, const std::string& player,
                    const std::string& folder) {
    Brinmoor::LeaderboardSettings settings;
    settings.server = server;
    settings.player = player;
    settings.limits.userAgent = std::string("brinmoor/") + BRINMOOR_VERSION;
    const ofHttpLimits limits = settings.limits;
    board.configure(settings, folder, [limits] { return ofMakeHttpClient(limits); });
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The page hands over a run file the player opened, to watch from the next
// frame on; 0 (with one line on the console) when it cannot be watched.
extern "C" EMSCRIPTEN_KEEPALIVE int brinmoorWatchRun(const char* text, const char* name) {
    auto* app = dynamic_cast<BrinmoorApp*>(ofGetAppPtr());
    return app != nullptr && prepareRun(app->game, text, name) ? 1 : 0;
}
#endif

int main(int argc, char** argv) {
    bool version = false;
    bool fullscreen = false;
    bool mute = false;
    std::string data;
    std::string replay;
    std::string server;
    std::string player;
    std::string language;
    Brinmoor::CommandLine commandLine("brinmoor",
                                      "Guide a falling snowflake through a winter level to the North Pole.");
    commandLine.flag("--version", "show the version and exit", &version);
    commandLine.value("--data", "DIR", "read the game's content from DIR", &data);
    commandLine.flag("--fullscreen", "start in full screen (F11 or Alt+Enter switches)", &fullscreen);
    commandLine.flag("--mute", "start with every sound off (M switches)", &mute);
    commandLine.value(
        "--replay", "FILE",
        "play the recorded run FILE (a level's best run is NAME.run in the folder of best scores) "
        "from its level's start to its end, then show the title menu; a key or a click stops it",
        &replay);
    commandLine.value("--server", "URL",
                      "send finished runs to the leaderboard server at URL (http:// or https://) and race "
                      "its best runs; without it the game asks nothing of the network",
                      &server);
    commandLine.value("--player", "NAME",
                      "the name your runs go under on the leaderboard (up to 32 characters)", &player);
    commandLine.value("--lang", "CODE",
                      "speak the language CODE (de, es, fr; en for English) for this run, rather than "
                      "the one chosen in Options or, by default, the one the environment asks for "
                      "(LANGUAGE, LC_ALL, LC_MESSAGES, LANG)",
                      &language);
    // The build asks for this to write the manual page's options from the
    // table above; it is for the build alone, so --help leaves it out.
    if (argc == 2 && std::string(argv[1]) == "--roff-options") {
        std::cout << commandLine.roffOptions();
        return 0;
    }
    switch (commandLine.parse(argc, argv)) {
        case Brinmoor::CommandLine::Outcome::Help:
            std::cout << commandLine.usage();
            return 0;
        case Brinmoor::CommandLine::Outcome::Error:
            std::cout << "brinmoor: " << commandLine.error() << "\n" << commandLine.usage();
            return 2;
        case Brinmoor::CommandLine::Outcome::Run:
            break;
    }
    if (version) {
        std::cout << "brinmoor " << BRINMOOR_VERSION << std::endl;
        return 0;
    }

    if (data.empty()) {
        ofSetDataPathRoot(findDataFolder());
    } else {
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(data, ec);
        if (!isFolder(data))
            std::cout << "No data folder at " << data
                      << ": the game runs without its pictures, sounds and levels" << std::endl;
        ofSetDataPathRoot(ec ? data : absolute.string());
    }
#ifndef __EMSCRIPTEN__
    // The page's address may carry anything: there a refused server is one
    // line and the game plays on; a command line is told at once.
    std::string refused = server.empty() ? "" : Brinmoor::Leaderboard::serverProblem(server);
    if (refused.empty() && !player.empty()) refused = Brinmoor::Leaderboard::playerProblem(player);
    if (!refused.empty()) {
        std::cout << "brinmoor: " << refused << "\n" << commandLine.usage();
        return 2;
    }
#endif
    auto app = std::make_unique<BrinmoorApp>();
    app->playsMusic = true;
    const std::string storageProblem = ofPlayerStorageProblem();
    if (storageProblem.empty()) {
        app->game.files.scores.useFolder(Brinmoor::defaultBestScoreFolder());
        ofSetPadMappingsFolder(Brinmoor::defaultBestScoreFolder());
        app->game.files.settings.load(app->game.files.scores.folderPath());
    } else {
        std::cout << "Best scores: " << storageProblem << ", so they are kept for this session only"
                  << std::endl;
    }
    // --lang for this run, else the language the Options screen keeps
    // (the system's unless the player chose one).
    Brinmoor::translations().useFolder(findLocaleFolder());
    if (language.empty())
        Brinmoor::translations().useSetting(app->game.files.settings.language);
    else
        Brinmoor::translations().use(language);
    // After the language: the watched run's banner names whose it is in it.
    if (!replay.empty() && !prepareReplay(app->game, replay)) return 2;
    if (mute) ofSoundSetMuted(true);
    // The leaderboard the player named in Options, or for this run.
    if (server.empty() && !player.empty() && app->game.files.settings.server.empty())
        std::cout
            << "brinmoor: --player names you on a leaderboard, and no server is named (--server URL, or "
               "Options, Leaderboard)"
            << std::endl;
    app->serverGiven = server;
    app->playerGiven = player;
    BrinmoorApp* const running = app.get();
    app->connectLeaderboard = [running](const std::string& url, const std::string& name) {
        useLeaderboard(running->game.leaderboard, url, name, running->game.files.scores.folderPath());
    };

    ofAppWindow window;
    ofSetupOpenGL(&window, 960, 640, fullscreen ? OF_FULLSCREEN : OF_WINDOW);
    if (!window.isOpen()) return 1;
    ofRunApp(app.release());
    return 0;
}
