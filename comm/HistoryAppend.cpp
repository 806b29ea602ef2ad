#include "comm/HistoryAppend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "core/TimeStamps.h"

namespace Dravenco {
namespace {

bool Failed(const std::filesystem::path& file, int error) {
    LogError(LogTimeStamp() + L" History line not written to " + PathText(file) + L": " +
             FileErrorText(error) + L"\n");
    return false;
}

}  // namespace

bool AppendHistoryLine(const std::filesystem::path& file, const std::string& line) {
    int fd = OpenRegularFile(file, O_RDWR | O_APPEND | O_CREAT);
    if (fd < 0) return Failed(file, errno);
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        int error = errno;
        ::close(fd);
        return Failed(file, error);
    }
    // A last line cut off (by a crash, or a copy) gets its end first: run on
    // from it, the new line would make one invented reading and be lost.
    char last = '\n';
    if (before.st_size > 0 && ::pread(fd, &last, 1, before.st_size - 1) != 1) last = '\n';
    std::string text;
    text.reserve(line.size() + 1);
    if (last != '\n') text.push_back('\n');
    text.append(line);
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int error = n < 0 ? errno : EIO;
            // A disk that filled up mid-line: take the piece back, so that the
            // next line does not run on from it and get lost with it.
            if (written > 0) {
                [[maybe_unused]] int ignored = ::ftruncate(fd, before.st_size);
            }
            ::close(fd);
            return Failed(file, error);
        }
        written += static_cast<size_t>(n);
    }
    if (::close(fd) != 0 && errno != EINTR) return Failed(file, errno);
    return true;
}

}  // namespace Dravenco
