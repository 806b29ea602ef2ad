#include "core/SafeTextSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <ostream>

#include "core/FileHelpers.h"
#include "core/SafeFileWrite.h"
#include "core/Utf8TextStreams.h"
#include "core/Utf8WStreamBuf.h"

namespace Dravenco {
namespace {

struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

}  // namespace

bool SaveWideTextSafely(const std::wstring& path, const std::function<void(std::wostream&)>& write, std::wstring& error) {
    // Converted a buffer at a time as it is written: the text is never whole
    // in its wide form.
    std::string bytes;
    Utf8AppendBuf converter(bytes);
    std::wostream text(&converter);
    try {
        write(text);
        text.flush();
    } catch (const std::exception& e) {
        error = Utf8ToWide(e.what());
        return false;
    } catch (...) {
        error = L"unknown error";
        return false;
    }
    std::string reason;
    if (WriteFileSafely(WidePath(path), bytes, reason)) return true;
    error = Utf8ToWide(reason);
    return false;
}

bool ReadUtf8Text(const std::wstring& path, std::string& bytes, std::wstring& error) {
    const int fd = OpenRegularFile(WidePath(path), O_RDONLY);
    if (fd < 0) {
        error = FileErrorText(errno);
        return false;
    }
    const FdCloser closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        error = FileErrorText(errno);
        return false;
    }
    const auto tooLarge = [&] {
        error = L"the file is larger than " + std::to_wstring(maxStoredTextBytes >> 20) + L" MB";
        return false;
    };
    if (static_cast<std::uintmax_t>(status.st_size) > maxStoredTextBytes) return tooLarge();
    bytes.clear();
    bytes.reserve(static_cast<size_t>(status.st_size));
    char chunk[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = FileErrorText(errno);
            return false;
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
        // The file may grow while it is read.
        if (bytes.size() > maxStoredTextBytes) return tooLarge();
    }
    const size_t bad = FirstNonUtf8Byte(bytes);
    if (bad != std::string::npos) {
        error = L"the byte at offset " + std::to_wstring(bad) + L" is not UTF-8 text";
        bytes.clear();
        return false;
    }
    const size_t nul = bytes.find('\0');
    if (nul != std::string::npos) {
        error = L"the text holds a NUL character at offset " + std::to_wstring(nul);
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace Dravenco
