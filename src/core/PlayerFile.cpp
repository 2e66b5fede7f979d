/*
 * Replaces and reads the small files in the player's folder. A write reports a save to the
 * platform only when the replacement succeeded. A read hands lines over as it goes, so `take` may
 * already have received good lines when a later one proves damaged; callers should collect into
 * something they can throw away.
 */
#include "core/PlayerFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/ofPlayerStorage.h"

namespace Brinmoor {

std::string replacePlayerFile(const std::string& folder, const std::string& path, const std::string& text) {
    std::string failure = ofReplaceFile(folder, path, text);
    if (failure.empty()) ofPlayerFileSaved();
    return failure;
}

bool readPlayerLines(const std::string& path, std::size_t longest, const PlayerLinesWords& words,
                     const std::function<bool(const std::string&)>& take) {
    // A folder or a device in the file's place opens but reads as empty.
    std::error_code error;
    const auto kind = std::filesystem::status(path, error).type();
    // A missing file that is not to be quiet goes on to the open below, whose failure prints the
    // message.
    if (kind == std::filesystem::file_type::not_found && words.quietWhenMissing) return true;
    if (kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::regular) {
        std::cout << words.who << ": " << path << " cannot be read (not a file): " << words.unreadable
                  << std::endl;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cout << words.who << ": " << path << " cannot be read (" << std::strerror(errno)
                  << "): " << words.unreadable << std::endl;
        return false;
    }
    // Room for one byte past the limit tells a file that is too long from one that fits exactly,
    // without reading all of it.
    std::string text(longest + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // An empty file is valid and has no lines. The check for a final newline also guarantees that
    // each find() below succeeds.
    bool damaged = text.size() > longest || (!text.empty() && text.back() != '\n');
    std::size_t start = 0;
    while (!damaged && start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (!take(text.substr(start, end - start))) damaged = true;
        start = end + 1;
    }
    if (damaged) {
        std::cout << words.who << ": " << path << " is damaged: " << words.damaged << std::endl;
        return false;
    }
    return true;
}

}  // namespace Brinmoor
