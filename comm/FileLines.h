#pragma once
// Reads a text file line by line through one fixed buffer, so that a file of
// any size is read without a copy of it in memory, and in time proportional
// to the data it holds, not to the size a sparse file claims.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Dravenco {

class FileLines {
public:
    // A line longer than this is cut to its first maxLine characters.
    static constexpr size_t maxLine = 64 * 1024;

    // Only a regular file is opened: a pipe would block the reader for ever.
    explicit FileLines(const std::filesystem::path& file);
    ~FileLines();
    FileLines(const FileLines&) = delete;
    FileLines& operator=(const FileLines&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Why the file is not open (errno; ENODEV for what is no regular file); 0 when it is.
    int OpenError() const { return openError_; }
    // The next line without its "\n"; it stays valid until the next call.
    // False at the end of the file, and on a read error.
    bool Next(std::string_view& line);

    // About how many bytes of lines are still to come after the line handed
    // out last: what the file holds beyond what was read, never the size a
    // sparse file claims. A file that grows meanwhile holds more.
    uintmax_t BytesAhead() const;

private:
    // A sparse file's hole reads as NUL bytes without end, terabytes of them:
    // one NUL stands for it (the line it falls in is damaged either way), and
    // the reading goes on where the data does.
    enum class Hole { none, passed, toTheEnd };
    Hole PassHole();
    bool Fill();          // false when nothing more came
    void SkipRestOfLine();

    int fd_;
    int openError_ = 0;
    uintmax_t held_ = 0;  // the bytes of data the file holds, holes left out
    uintmax_t read_ = 0;  // the bytes of data read so far
    std::array<char, maxLine> buffer_;
    size_t begin_ = 0;
    size_t end_ = 0;
    bool atEnd_ = false;
    bool skipRest_ = false;  // the last line was cut; its rest is still to come
};

}  // namespace Dravenco
