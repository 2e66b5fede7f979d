#pragma once

#include <string>

namespace Brinmoor {

// A file's fingerprint for telling whether a level changed since a run was
// recorded on it: FNV-1a over its bytes, 64 bits, as 16 lower-case
// hexadecimal digits. Quick and the same on every platform; not meant to
// stand up to someone forging a file, which a run has no reason to fear.
std::string digestOf(const std::string& bytes);
// The digest of the file at `path`, or empty when it cannot be read.
std::string fileDigest(const std::string& path);

}  // namespace Brinmoor
