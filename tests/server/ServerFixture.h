#pragma once

// The real brinmoor-server, started by a test on 127.0.0.1 on a free port
// and stopped by it, and the runs it is fed: the committed replays, played
// by brinmoor-sim with a player folder so that each win leaves its level's
// run, header and all.

#include <httplib.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace servertest {

inline std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of its own, removed at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brinmoor-server-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        folder = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return folder; }

private:
    std::string folder;
};

// What the simulator said at the end of a run: its last line's score, and
// whether the level was completed.
struct SimResult {
    int score = -1;
    bool completed = false;
    std::string said;
};

inline SimResult runSim(const std::vector<std::string>& arguments, const std::string& scratch) {
    std::string command = BRINMOOR_SIM;
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    const std::string log = scratch + "/sim.log";
    command += " >/dev/null 2>'" + log + "'";
    SimResult result;
    const int status = std::system(command.c_str());
    result.said = contents(log);
    const auto last = result.said.rfind("brinmoor-sim: ");
    if (status == -1 || last == std::string::npos) return result;
    const std::string line = result.said.substr(last);
    const auto score = line.find(", score ");
    if (score != std::string::npos) result.score = std::atoi(line.c_str() + score + 8);
    result.completed = line.find("level completed") != std::string::npos;
    return result;
}

// One run of each shipped level, as the game records a win.
struct ShippedRun {
    std::string level;  // the title
    std::string text;
    int score = 0;
};

inline const std::vector<ShippedRun>& shippedRuns() {
    static const std::vector<ShippedRun> runs = [] {
        std::vector<ShippedRun> made;
        TempFolder scratch;
        const std::map<int, std::string> titles{
            {1, "Snowdrift"}, {2, "Duskwood"}, {3, "Moonmere"}, {4, "Lanternfold"}, {5, "Skyreach"}};
        for (const auto& [number, title] : titles) {
            const std::string player = scratch.path() + "/player" + std::to_string(number);
            const SimResult won = runSim(
                {"--input",
                 std::string(BRINMOOR_SOURCE_DIR) + "/tests/replays/level" + std::to_string(number) + ".txt",
                 "--until", "level-complete", "--player-folder", player},
                scratch.path());
            const std::string text = contents(player + "/" + title + ".run");
            if (!won.completed || text.empty())
                throw std::runtime_error("the replay of level " + std::to_string(number) +
                                         " left no run: " + won.said);
            made.push_back({title, text, won.score});
        }
        return made;
    }();
    return runs;
}

// The server as a child process. Its log is read on a thread of its own,
// so a long test never fills the pipe.
class ServerProcess {
public:
    // `home`, when given, is the server's HOME and XDG_DATA_HOME.
    ServerProcess(const std::string& database, std::vector<std::string> extra = {},
                  const std::string& home = {}) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("no pipe");
        // No database: the server's default.
        std::vector<std::string> arguments{BRINMOOR_SERVER, "--port", "0", "--data",
                                           std::string(BRINMOOR_SOURCE_DIR) + "/bin/data/"};
        if (!database.empty()) arguments.insert(arguments.end(), {"--db", database});
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        child = fork();
        if (child == 0) {
            if (!home.empty()) {
                setenv("HOME", home.c_str(), 1);
                setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
            }
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        log = fdopen(out[0], "r");
        char line[512];
        if (log == nullptr || std::fgets(line, sizeof line, log) == nullptr) {
            stop();
            throw std::runtime_error("the server did not start");
        }
        const std::string first = line;
        const auto colon = first.find("127.0.0.1:");
        if (colon == std::string::npos) throw std::runtime_error("the server said: " + first);
        port = std::atoi(first.c_str() + colon + 10);
        drain = std::thread([this] {
            char rest[4096];
            while (std::fgets(rest, sizeof rest, log) != nullptr) lines += 1;
        });
    }
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // SIGTERM, as an operator stops it: the status it ended with.
    int stop(int signal = SIGTERM) {
        if (child <= 0) return status;
        kill(child, signal);
        int waited = 0;
        waitpid(child, &waited, 0);
        child = 0;
        status = waited;
        if (drain.joinable()) drain.join();
        if (log != nullptr) std::fclose(log);
        log = nullptr;
        return status;
    }

    std::unique_ptr<httplib::Client> client() const {
        auto made = std::make_unique<httplib::Client>("127.0.0.1", port);
        made->set_read_timeout(60, 0);
        return made;
    }

    int pid() const { return child; }
    int port = 0;

private:
    pid_t child = -1;
    int status = 0;
    FILE* log = nullptr;
    std::thread drain;
    std::size_t lines = 0;
};

// Where a test's database lives: a fresh SQLite file, or the PostgreSQL
// database the test script started (emptied first).
std::string freshDatabase(const std::string& backend, const TempFolder& folder);

}  // namespace servertest
