/*
 * Hands out a file's lines as views into one buffer, where begin_ and end_ bound the text not yet
 * handed out. Next searches that text for a newline and calls Fill for more when there is none;
 * Fill moves the text to the front, lets PassHole jump over a sparse stretch and otherwise reads
 * once. Because Fill moves the buffer's content, a view is good only until the following call.
 */
#include "comm/FileLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/FileHelpers.h"

namespace Dravenco {

FileLines::FileLines(const std::filesystem::path& file) : fd_(OpenRegularFile(file, O_RDONLY)) {
    if (fd_ < 0) {
        openError_ = errno;
        return;
    }
    // A file without a hole holds its size; a sparse one at most the blocks it has.
    struct stat status {};
    if (::fstat(fd_, &status) != 0) return;
    // SEEK_HOLE moves the file offset, so it is put back to 0 afterwards; a file without holes
    // reports its end as the first hole.
    const off_t firstHole = ::lseek(fd_, 0, SEEK_HOLE);
    ::lseek(fd_, 0, SEEK_SET);
    const auto size = static_cast<uintmax_t>(status.st_size);
    const auto blocks = static_cast<uintmax_t>(status.st_blocks) * 512;
    held_ = firstHole < 0 || firstHole >= status.st_size ? size : std::min(size, blocks);
}

FileLines::~FileLines() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileLines::Fill() {
    if (atEnd_ || fd_ < 0) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    while (end_ < buffer_.size()) {
        switch (PassHole()) {
            case Hole::none: break;
            case Hole::passed: return true;
            case Hole::toTheEnd: atEnd_ = true; return false;
        }
        ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            atEnd_ = true;
            return false;
        }
        end_ += static_cast<size_t>(n);
        read_ += static_cast<uintmax_t>(n);
        return true;
    }
    return false;
}

FileLines::Hole FileLines::PassHole() {
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0) return Hole::none;
    const off_t data = ::lseek(fd_, at, SEEK_DATA);
    if (data < 0) {
        // ENXIO means that no data follows the offset; after another error the offset is put back
        // and Fill goes on with a plain read.
        if (errno == ENXIO) return Hole::toTheEnd;
        ::lseek(fd_, at, SEEK_SET);
        return Hole::none;
    }
    if (data == at) return Hole::none;
    // The loop in Fill has made sure of a free place, and SEEK_DATA has already moved the offset,
    // so the next read starts at the data.
    buffer_[end_++] = '\0';
    return Hole::passed;
}

// With held_ 1000, read_ 600 and 150 characters waiting in the buffer this gives 550; the
// comparison keeps the unsigned difference from wrapping when a grown file was read past held_.
uintmax_t FileLines::BytesAhead() const {
    return (held_ > read_ ? held_ - read_ : 0) + (end_ - begin_);
}

void FileLines::SkipRestOfLine() {
    while (true) {
        const char* newline = static_cast<const char*>(std::memchr(buffer_.data() + begin_, '\n', end_ - begin_));
        if (newline) {
            begin_ = static_cast<size_t>(newline - buffer_.data()) + 1;
            return;
        }
        begin_ = end_ = 0;
        if (!Fill()) return;
    }
}

bool FileLines::Next(std::string_view& line) {
    if (skipRest_) {
        skipRest_ = false;
        SkipRestOfLine();
    }
    size_t searched = begin_;
    while (true) {
        const char* newline = static_cast<const char*>(std::memchr(buffer_.data() + searched, '\n', end_ - searched));
        if (newline) {
            size_t length = static_cast<size_t>(newline - buffer_.data()) - begin_;
            line = std::string_view(buffer_.data() + begin_, length);
            begin_ += length + 1;
            return true;
        }
        if (end_ - begin_ == buffer_.size()) {
            // One line fills the whole buffer: hand out its head, drop the rest next time.
            line = std::string_view(buffer_.data(), maxLine);
            begin_ = end_;
            skipRest_ = true;
            return true;
        }
        // With begin_ 100 and end_ 160 the text moves to 0 to 60, so the search resumes at 60 and
        // no character is scanned twice.
        searched = end_ - begin_;  // where the search goes on once Fill has moved the text to the front
        if (!Fill()) {
            // A file ending in a newline gives no extra empty line.
            if (begin_ == end_) return false;
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);  // the last line has no "\n"
            begin_ = end_;
            return true;
        }
    }
}

}  // namespace Dravenco
