// The player's files in the page: a folder in the page's own memory that
// web/storage.js stores in the browser's storage after each save
// (ofPlayerFileSaved). Nothing else writes to it, and a flush or a folder's
// entry reaches no disk: the file is still written beside the real one and
// renamed over it, so a failure leaves the old one whole.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/ofPlayerStorage.h"

namespace {

std::string failed(const char* call) {
    return std::string(call) + ": " + std::strerror(errno != 0 ? errno : EIO);
}

}  // namespace

std::string ofReplaceFile(const std::string&, const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    errno = 0;
    // "x": only a new file; one left over from a failed save goes first.
    std::remove(temporary.c_str());
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    if (file == nullptr) return failed("open");
    std::string failure;
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size())
        failure = failed("write");
    else if (std::fflush(file) != 0)
        failure = failed("fsync");
    if (std::fclose(file) != 0 && failure.empty()) failure = failed("close");
    if (failure.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) failure = failed("rename");
    if (!failure.empty()) std::remove(temporary.c_str());
    return failure;
}

std::error_code ofFolderWriteError(const std::string& folder) {
    std::error_code error;
    const auto permissions = std::filesystem::status(folder, error).permissions();
    if (error) return error;
    if ((permissions & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
        return std::make_error_code(std::errc::permission_denied);
    return {};
}

// One page, one game: no other process shares the folder.
ofFolderLock::ofFolderLock(const std::string&) {}

ofFolderLock::~ofFolderLock() {
    (void)handle;
}
