#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace qx {

// The first lines of a file as they arrive in chunks: the bytes up to and including the last
// wanted line end, and never more than `limit` bytes before it, so no input can make a reader
// hold more than that.
class FileStart {
public:
    FileStart(std::size_t lines, std::string_view lineEnds, std::size_t limit)
        : lines_(lines), lineEnds_(lineEnds), limit_(limit) {}

    // How many bytes the next chunk may hold: one more than the limit leaves tells a file that
    // is too large from one that just fits.
    std::size_t room() const { return limit_ + 1 - content_.size(); }

    void add(const char* bytes, std::size_t count) {
        const std::size_t start = content_.size();
        content_.append(bytes, count);
        for (std::size_t pos = start; pos < content_.size(); ++pos) {
            if (lineEnds_.find(content_[pos]) == std::string_view::npos) continue;
            if (++found_ == lines_) {
                content_.resize(pos + 1);
                return;
            }
        }
    }

    bool complete() const { return found_ == lines_; }
    bool tooLarge() const { return !complete() && content_.size() > limit_; }
    std::string take() { return std::move(content_); }

private:
    std::size_t lines_;
    std::string_view lineEnds_;
    std::size_t limit_;
    std::size_t found_ = 0;
    std::string content_;
};

}  // namespace qx
