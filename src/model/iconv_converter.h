#pragma once

// The one owner of iconv conversions, for systems other than Windows.

#include <iconv.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// What a codeset name (nl_langinfo(CODESET), or a locale's codeset) stands for to the program:
// its own UTF-8, plain ASCII (the C and POSIX locales, whatever the C library calls it), or a
// legacy encoding that text must be converted to and from.
enum class CodesetKind { Utf8, Ascii, Legacy };
CodesetKind codesetKind(std::string_view codeset);

// An open conversion from one codeset to another, closed once when it goes out of scope. It may
// be moved, not copied.
class IconvConverter {
public:
    IconvConverter(const std::string& to, const std::string& from);
    ~IconvConverter();
    IconvConverter(IconvConverter&& other) noexcept;
    IconvConverter& operator=(IconvConverter&& other) noexcept;
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // False when the system knows no such conversion.
    bool valid() const;

    struct Conversion {
        std::string output;
        std::size_t failedAt = std::string::npos;  // the input offset where the conversion stopped
    };

    // Runs the whole input through from the initial state and then writes what a stateful
    // encoding still holds back; stops at the first input it cannot convert.
    Conversion convert(std::string_view input);

    // The whole input converted, or none when some of it does not convert.
    std::optional<std::string> convertWhole(std::string_view input);

private:
    iconv_t handle_;
};

}  // namespace qx
