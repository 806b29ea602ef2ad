#include "core/FileHelpers.h"

#include <codecvt>
#include <locale>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "core/Utf8WStreamBuf.h"

namespace Dravenco {

std::filesystem::path WidePath(const std::wstring& path) { return std::filesystem::path(WideToUtf8(path)); }

std::wstring PathText(const std::filesystem::path& path) { return Utf8ToWide(path.string()); }

bool CopyFileTo(std::wstring source, std::wstring target) {
    std::error_code error;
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

bool FileExists(std::wstring path) { return std::ifstream(WidePath(path)).is_open(); }

time_t FileWriteTime(std::wstring path) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(WidePath(path), error);
    if (error) return 0;
    const auto sinceEpoch = std::chrono::file_clock::to_sys(written).time_since_epoch();
    return static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count());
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
        if (flag == L'+') open |= std::ios::in | std::ios::out;
        else if (flag == L'b') open |= std::ios::binary;
        else return std::nullopt;
    }
    return open;
}

template <typename Stream>
std::unique_ptr<Stream> OpenWideFile(const std::wstring& path, const std::wstring& mode) {
    auto stream = std::make_unique<Stream>();
    stream->imbue(std::locale(stream->getloc(), new std::codecvt_utf8<wchar_t>));
    if (const auto open = OpenMode(mode)) stream->open(WidePath(path), *open);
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
