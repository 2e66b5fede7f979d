/*
 * Hashes bytes into fixed-width text; the file variant reads the whole file in binary mode and
 * hashes it the same way.
 */
#include "core/Digest.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace Brinmoor {

std::string digestOf(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // Without the cast, bytes from 0x80 up would sign-extend where char is signed and change the
    // result.
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Filled from the right, so leading zeros stay.
    for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = digits[hash & 0xf];
    return text;
}

std::string fileDigest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    return digestOf(bytes);
}

}  // namespace Brinmoor
