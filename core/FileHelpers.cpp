/*
 * Looks up, copies and reads files by path, takes path texts apart and opens wide text streams.
 * OpenRegularFile opens first and then checks the descriptor, and ReadRegularFile builds on it;
 * RegularFileError and FileExists ask by name without opening. Failures come back as return values
 * or in errno, where ENODEV stands for anything that is no regular file, and FileErrorText has its
 * own words for that number. The path splitters work on the text alone and do not touch the disk.
 */
#include "core/FileHelpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <codecvt>
#include <locale>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "core/Utf8WStreamBuf.h"

namespace Dravenco {

std::filesystem::path WidePath(const std::wstring& path) { return std::filesystem::path(WideToFileName(path)); }

std::wstring PathText(const std::filesystem::path& path) { return FileNameToWide(path.native()); }

bool CopyFileTo(std::wstring source, std::wstring target) {
    std::error_code error;
    // With the error_code overload a failed copy gives false instead of an exception.
    return std::filesystem::copy_file(WidePath(source), WidePath(target),
                                      std::filesystem::copy_options::overwrite_existing, error) &&
           !error;
}

std::wstring CheckedFileName(std::wstring fileName) {
    // Enclosed in double quotes the name must stay below the 512 characters of
    // the command line it is built into.
    if (fileName.size() + 2 >= 512)
        throw std::range_error("Too long fileName in bool DV::FileOpen(std::wstring fileName)");
    return fileName;
}

bool FileExists(std::wstring path) {
    // Never opened: opening a FIFO waits for a writer, for ever.
    const std::filesystem::path file = WidePath(path);
    // The type is tested before the permission, as access alone would also accept a folder or a
    // FIFO. The answer describes the moment of the call.
    return RegularFileError(file) == 0 && ::access(file.c_str(), R_OK) == 0;
}

int RegularFileError(const std::filesystem::path& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file counts as one.
    if (::stat(path.c_str(), &status) != 0) return errno;
    return S_ISREG(status.st_mode) ? 0 : ENODEV;
}

time_t FileWriteTime(std::wstring path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(WidePath(path), error);
    if (error) return 0;
    // The file clock need not count from 1970, so the time is converted to the system clock before
    // its seconds are counted.
    const auto sinceEpoch = std::chrono::file_clock::to_sys(written).time_since_epoch();
    return static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count());
}

int OpenRegularFile(const std::filesystem::path& path, int flags, unsigned mode) {
    // With O_NONBLOCK, opening a FIFO returns at once for reading and fails for writing when it
    // has no reader. `mode` matters only when the flags create the file.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    // The check asks the open descriptor, not the path, so it concerns the very file that was
    // opened even if the name has been replaced meanwhile.
    struct stat status {};
    const bool known = ::fstat(fd, &status) == 0;
    if (!known || !S_ISREG(status.st_mode)) {
        // Saved before close, which may change errno.
        const int error = known ? ENODEV : errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // The caller now owns the descriptor and must close it.
    return fd;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, uintmax_t maxBytes) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) return std::nullopt;
    // The failures after the opening leave through here: the descriptor is closed first and errno
    // set last, so that close cannot overwrite it.
    const auto failed = [fd](int error) {
        ::close(fd);
        errno = error;
        return std::optional<std::string>();
    };
    struct stat status {};
    if (::fstat(fd, &status) != 0) return failed(errno);
    const auto size = static_cast<uintmax_t>(status.st_size);
    // The reported size serves to refuse early and to reserve memory; the loop below reads to the
    // end of the file whatever the size was.
    if (size > maxBytes) return failed(EFBIG);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size));
    char chunk[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the call before any byte arrived, so it is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(errno);
        if (n == 0) break;
        // Tested before appending, so `bytes` stays within the limit; a file of exactly maxBytes
        // is accepted.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) return failed(EFBIG);  // it grew meanwhile
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::wstring FileErrorText(int error) {
    // The system's own text for ENODEV speaks of a device, which would mislead for a folder or a
    // FIFO.
    if (error == ENODEV) return L"not a regular file";
    return Utf8ToWide(std::generic_category().message(error));
}

namespace {
constexpr const wchar_t* kSeparators = L"/\\";
}

std::wstring PathDir(std::wstring path) {
    const auto last = path.find_last_of(kSeparators);
    if (last == std::wstring::npos || last == 0) return L".";
    return path.substr(0, last);
}

std::wstring ParentPath(std::wstring path, unsigned levels) {
    for (; levels > 0; --levels) {
        // Either kind of separator ends a component: "a/b\c" with two levels gives "a".
        const auto last = path.find_last_of(kSeparators);
        if (last != std::wstring::npos) path.erase(last);
    }
    return path;
}

namespace {

// The C modes "r", "w", "a" with "+" and "b"; nothing for any other text.
std::optional<std::ios::openmode> OpenMode(const std::wstring& mode) {
    if (mode.empty()) return std::nullopt;
    std::ios::openmode open;
    switch (mode[0]) {
        case L'r': open = std::ios::in; break;
        case L'w': open = std::ios::out | std::ios::trunc; break;
        case L'a': open = std::ios::out | std::ios::app; break;
        default: return std::nullopt;
    }
    for (wchar_t flag : mode.substr(1)) {
        // "r+" gets no trunc, so the file must exist and keeps its content, while "w+" empties it.
        // The order of the flags is free: "rb+" equals "r+b".
        if (flag == L'+') open |= std::ios::in | std::ios::out;
        else if (flag == L'b') open |= std::ios::binary;
        else return std::nullopt;
    }
    return open;
}

template <typename Stream>
std::unique_ptr<Stream> OpenWideFile(const std::wstring& path, const std::wstring& mode) {
    auto stream = std::make_unique<Stream>();
    // Set before opening, so the conversion applies from the first character. The locale owns the
    // facet and deletes it.
    stream->imbue(std::locale(stream->getloc(), new std::codecvt_utf8<wchar_t>));
    if (const auto open = OpenMode(mode)) stream->open(WidePath(path), *open);
    // An unknown mode skips open, which would otherwise have set the failbit itself; without this
    // line such a stream would look good until its first use.
    if (!stream->is_open()) stream->setstate(std::ios::failbit);
    return stream;
}

}  // namespace

WFileOut::WFileOut(std::wstring path, std::wstring mode) : stream_(OpenWideFile<std::wofstream>(path, mode)) {}

WFileIn::WFileIn(std::wstring path, std::wstring mode) : stream_(OpenWideFile<std::wifstream>(path, mode)) {}

std::unique_ptr<std::wifstream> OpenWIfstream(std::wstring path, std::wstring mode) {
    return OpenWideFile<std::wifstream>(path, mode);
}

}  // namespace Dravenco
