#include "model/iconv_converter.h"

#include <cerrno>
#include <utility>

namespace qx {
namespace {

// iconv_open's answer for a conversion it does not know: (iconv_t)-1, as its manual says.
const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

}  // namespace

CodesetKind codesetKind(std::string_view codeset) {
    if (codeset == "UTF-8" || codeset == "utf8") return CodesetKind::Utf8;
    if (codeset == "ANSI_X3.4-1968" || codeset == "ASCII" || codeset == "US-ASCII") return CodesetKind::Ascii;
    return CodesetKind::Legacy;
}

IconvConverter::IconvConverter(const std::string& to, const std::string& from)
    : handle_(iconv_open(to.c_str(), from.c_str())) {}

IconvConverter::~IconvConverter() {
    if (valid()) iconv_close(handle_);
}

IconvConverter::IconvConverter(IconvConverter&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoConversion)) {}

IconvConverter& IconvConverter::operator=(IconvConverter&& other) noexcept {
    if (this != &other) {
        if (valid()) iconv_close(handle_);
        handle_ = std::exchange(other.handle_, kNoConversion);
    }
    return *this;
}

bool IconvConverter::valid() const {
    return handle_ != kNoConversion;
}

IconvConverter::Conversion IconvConverter::convert(std::string_view input) {
    Conversion result;
    if (!valid()) {
        result.failedAt = 0;
        return result;
    }
    const iconv_t cd = handle_;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    result.output.resize(input.size() * 4 + 16);
    // iconv takes a pointer to non-const input, which it does not write through.
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t produced = 0;
    // After the input, one more call writes what a stateful encoding still holds back (the
    // combining marks of code page 1258, for one).
    bool flushing = false;
    for (;;) {
        char* out = result.output.data() + produced;
        std::size_t outLeft = result.output.size() - produced;
        const std::size_t rc =
            flushing ? iconv(cd, nullptr, nullptr, &out, &outLeft) : iconv(cd, &in, &inLeft, &out, &outLeft);
        produced = result.output.size() - outLeft;
        if (rc == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) {
                result.output.resize(result.output.size() * 2);
                continue;
            }
            result.failedAt = input.size() - inLeft;
            break;
        }
        if (flushing) break;
        flushing = true;
    }
    result.output.resize(produced);
    return result;
}

std::optional<std::string> IconvConverter::convertWhole(std::string_view input) {
    Conversion conversion = convert(input);
    if (conversion.failedAt != std::string::npos) return std::nullopt;
    return std::move(conversion.output);
}

}  // namespace qx
