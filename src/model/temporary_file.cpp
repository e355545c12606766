/*
 * Makes random temporary names, recognises names of that form, and tells whether a file's first
 * bytes could be those of a write that was cut short.
 */
#include "model/temporary_file.h"

#include <random>

namespace qx {

std::string temporaryFileName() {
    // One generator, seeded once, is shared by every call.
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kTemporaryCharacters.size() - 1);
    std::string name(kTemporaryPrefix);
    // 36 characters in 3 places give 46656 possible names.
    for (std::size_t i = 0; i < kTemporaryRandomLength; ++i) name += kTemporaryCharacters[pick(generator)];
    return name + std::string(kTemporaryExtension);
}

bool isTemporaryFileName(std::string_view name) {
    if (name.size() != kTemporaryNameLength || !name.starts_with(kTemporaryPrefix) ||
        !name.ends_with(kTemporaryExtension)) {
        return false;
    }
    for (const char c : name.substr(kTemporaryPrefix.size(), kTemporaryRandomLength)) {
        if (kTemporaryCharacters.find(c) == std::string_view::npos) return false;
    }
    return true;
}

bool beginsLikeOurFile(std::string_view start) {
    // "", "[MM" and the whole "[MMS]\r\n" pass; "[X" or anything longer than the start fails.
    return start.size() <= kOurFileStart.size() && kOurFileStart.starts_with(start);
}

}  // namespace qx
