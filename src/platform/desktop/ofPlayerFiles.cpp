// The player's files on a POSIX system: exclusive creation, fsync, rename
// and flock.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/ofPlayerStorage.h"

namespace {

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

// A name no other process or earlier attempt uses, beside the real file:
// the process's number and a count of the names it has made.
std::string temporaryName(const std::string& path, unsigned made, int attempt) {
    return path + "." + std::to_string(::getpid()) + "-" + std::to_string(made) + "-" +
           std::to_string(attempt) + ".tmp";
}

// Creates the temporary file: only a new file, never through a link that
// someone left at that name.
int createTemporary(const std::string& path, std::string& name) {
    // The kit's own count, shared by every game in the process.
    static unsigned made = 0;
    made += 1;
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = temporaryName(path, made, attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::string failed(const char* call) {
    return std::string(call) + ": " + std::strerror(errno != 0 ? errno : EIO);
}

}  // namespace

std::string ofReplaceFile(const std::string& folder, const std::string& path, const std::string& text) {
    std::string temporary;
    std::string failure;
    errno = 0;
    const int fd = createTemporary(path, temporary);
    if (fd < 0) return failed("open");
    if (!writeAll(fd, text))
        failure = failed("write");
    else if (::fsync(fd) != 0)
        failure = failed("fsync");
    if (::close(fd) != 0 && failure.empty()) failure = failed("close");
    if (failure.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) failure = failed("rename");
    if (!failure.empty()) {
        std::remove(temporary.c_str());
        return failure;
    }
    // The rename itself reaches the disk with the folder's entry.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

std::error_code ofFolderWriteError(const std::string& folder) {
    if (::access(folder.c_str(), W_OK) == 0) return {};
    return {errno, std::generic_category()};
}

ofFolderLock::ofFolderLock(const std::string& folder)
    : handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (handle < 0) return;
    while (::flock(handle, LOCK_EX) != 0 && errno == EINTR) {
    }
}

ofFolderLock::~ofFolderLock() {
    if (handle >= 0) ::close(handle);
}
