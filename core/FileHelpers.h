#pragma once
// Files by wide path names: paths are UTF-8 on disk, built with "/", and split
// on "/" or "\" (paths written on Windows still arrive in tables and documents).
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace Dravenco {

// The file-system path of a wide path text (UTF-8 on disk), and back; a name
// whose bytes are no UTF-8 comes back byte for byte (see FileNameToWide).
std::filesystem::path WidePath(const std::wstring& path);
std::wstring PathText(const std::filesystem::path& path);

// False when the copy failed; an existing target is overwritten.
bool CopyFileTo(std::wstring source, std::wstring target);
// The name itself; throws std::range_error when, enclosed in double quotes, it
// would be 512 characters or longer.
std::wstring CheckedFileName(std::wstring fileName);
// A regular file that we may read (found without opening it).
bool FileExists(std::wstring path);
// 0 when the path names a regular file, else the error number, ENODEV for what
// is no regular file (a FIFO, a device, a folder); found without opening it,
// for a file that another program will open.
int RegularFileError(const std::filesystem::path& path);
// Seconds since 1970 of the last write; 0 when there is no such file.
time_t FileWriteTime(std::wstring path);
// The part before the last separator; "." when that part is empty or the path
// has no separator (a bare name lies in the current folder).
std::wstring PathDir(std::wstring path);
// The path with as many trailing components cut as `levels` says; a level
// finding no separator leaves the path as it is.
std::wstring ParentPath(std::wstring path, unsigned levels);

// A FIFO or a device where a file is expected would block its reader or
// writer for ever: these open only a regular file, without ever waiting at
// the opening. -1 (or nothing) on failure with errno set, to ENODEV for what
// is no regular file. `flags` are open(2)'s; O_NONBLOCK and O_CLOEXEC are added.
int OpenRegularFile(const std::filesystem::path& path, int flags, unsigned mode = 0666);
// The whole file; nothing, with errno EFBIG, for one of more than maxBytes.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, uintmax_t maxBytes);
// The reason of a failed file call, in words.
std::wstring FileErrorText(int error);

// A wide text file by wide path, opened with a C-style mode ("r", "w", "a",
// optionally "b" and "+"). The text on disk is UTF-8 unless the user imbues a
// locale of its own. A failed open shows as a stream that is not good.
class WFileOut {
public:
    WFileOut(std::wstring path, std::wstring mode);
    WFileOut(const WFileOut&) = delete;
    WFileOut& operator=(const WFileOut&) = delete;
    std::wostream& Stream() { return *stream_; }

private:
    std::unique_ptr<std::wofstream> stream_;
};

class WFileIn {
public:
    WFileIn(std::wstring path, std::wstring mode);
    WFileIn(const WFileIn&) = delete;
    WFileIn& operator=(const WFileIn&) = delete;
    std::wistream& Stream() { return *stream_; }

private:
    std::unique_ptr<std::wifstream> stream_;
};

// The same stream as WFileIn's, owned by the caller.
std::unique_ptr<std::wifstream> OpenWIfstream(std::wstring path, std::wstring mode);

}  // namespace Dravenco
