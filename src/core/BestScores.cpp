#include "core/BestScores.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/ofPlayerStorage.h"

namespace Brinmoor {

BestScores bestScores;

namespace {
// A score file holds one decimal number and a newline; anything longer is
// not one of ours.
constexpr std::size_t longestFile = 16;

// Level names come from level files: only letters, digits, '-' and '_'
// reach the file name, so no name can point outside the folder.
std::string fileName(const std::string& level) {
    std::string name;
    for (const char c : level) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        name += plain ? c : '_';
    }
    if (name.empty()) name = "_";
    return name + ".best";
}

std::optional<int> parseScore(const std::string& text) {
    std::string digits = text;
    if (!digits.empty() && digits.back() == '\n') digits.pop_back();
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::string reason(int error) {
    return std::strerror(error);
}

// Writes all of `text` to `fd`, going on after partial writes.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The call that failed and its errno, for the one line that says so.
struct Failure {
    const char* call = nullptr;
    int error = 0;
    explicit operator bool() const { return call != nullptr; }
};

Failure failed(const char* call) {
    return {call, errno != 0 ? errno : EIO};
}

// A name no other process or earlier attempt uses, beside the real file.
std::string temporaryName(const std::string& path, int attempt) {
    static unsigned counter = 0;
    counter += 1;
    return path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter) + "-" +
           std::to_string(attempt) + ".tmp";
}

// Creates the temporary file: only a new file, never through a link that
// someone left at that name.
int createTemporary(const std::string& path, std::string& name) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = temporaryName(path, attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Held on the folder while a game reads a best and replaces it, so two
// games that finish together take turns. Advisory only: the unique
// temporary file and the re-read keep the file whole and the best from
// falling even without it.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd < 0) return;
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock() {
        if (fd >= 0) ::close(fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd;
};
}  // namespace

std::string defaultBestScoreFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/brinmoor";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/brinmoor";
    return {};
}

void BestScores::useFolder(const std::string& path) {
    reset();
    if (path.empty()) {
        std::cout << "Best scores: no home folder is known, so they are kept for this session only"
                  << std::endl;
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (!ec && !std::filesystem::is_directory(path, ec))
        ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec && ::access(path.c_str(), W_OK) != 0) ec = std::error_code(errno, std::generic_category());
    if (ec) {
        std::cout << "Best scores: cannot use the folder " << path << " (" << ec.message()
                  << "), so they are kept for this session only" << std::endl;
        return;
    }
    folder = path;
}

void BestScores::reset() {
    folder.clear();
    known.clear();
}

std::string BestScores::fileFor(const std::string& level) const {
    if (folder.empty()) return {};
    return folder + "/" + fileName(level);
}

std::optional<int> BestScores::best(const std::string& level) {
    auto it = known.find(level);
    if (it == known.end())
        it = known.emplace(level, folder.empty() ? std::nullopt : readFile(fileFor(level))).first;
    return it->second;
}

bool BestScores::record(const std::string& level, int score) {
    std::optional<int> previous = best(level);
    if (previous && score <= *previous) return false;
    if (folder.empty()) {
        known[level] = score;
        return true;
    }
    // Another game may have saved a higher best since this one read the
    // file: look again, under the lock, just before replacing it.
    const std::string path = fileFor(level);
    const FolderLock lock(folder);
    const std::optional<int> onDisk = readFile(path, false);
    if (onDisk && (!previous || *onDisk > *previous)) previous = onDisk;
    if (previous && score <= *previous) {
        known[level] = previous;
        return false;
    }
    known[level] = score;
    writeFile(path, score);
    return true;
}

std::optional<int> BestScores::readFile(const std::string& path, bool sayWhy) const {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (!sayWhy) return std::nullopt;
        if (errno == ENOENT)
            std::cout << "Best scores: " << path << " does not exist yet: no best score so far" << std::endl;
        else
            std::cout << "Best scores: cannot read " << path << " (" << reason(errno)
                      << "): no best score so far" << std::endl;
        return std::nullopt;
    }
    char buffer[longestFile + 1];
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        if (sayWhy)
            std::cout << "Best scores: cannot read " << path << " (" << reason(error)
                      << "): no best score so far" << std::endl;
        return std::nullopt;
    }
    const std::optional<int> score = n > longestFile ? std::nullopt : parseScore(std::string(buffer, n));
    if (!score && sayWhy)
        std::cout << "Best scores: " << path
                  << " does not hold a score: no best score so far, the next one replaces it" << std::endl;
    return score;
}

// Written beside the real file and renamed over it: a rename within a folder
// either happens whole or not at all, so the old best survives any failure
// before it.
bool BestScores::writeFile(const std::string& path, int score) const {
    const std::string text = std::to_string(score) + "\n";
    std::string temporary;
    Failure failure;
    errno = 0;
    const int fd = createTemporary(path, temporary);
    if (fd < 0) {
        failure = failed("open");
    } else {
        if (!writeAll(fd, text))
            failure = failed("write");
        else if (::fsync(fd) != 0)
            failure = failed("fsync");
        if (::close(fd) != 0 && !failure) failure = failed("close");
        if (!failure && std::rename(temporary.c_str(), path.c_str()) != 0) failure = failed("rename");
        if (failure) std::remove(temporary.c_str());
    }
    if (failure) {
        std::cout << "Best scores: cannot save " << path << " (" << failure.call << ": "
                  << reason(failure.error) << "): the new best is kept for this session only" << std::endl;
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    ofPlayerFileSaved();
    return true;
}

}  // namespace Brinmoor
