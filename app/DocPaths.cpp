#include "app/DocPaths.h"

#include <filesystem>

#include "core/FileHelpers.h"

namespace Dravenco {

std::wstring FileExtension(const std::wstring& path) {
    const auto dot = path.rfind(L'.');
    if (dot == std::wstring::npos) return L"";
    return path.substr(dot + 1);
}

bool IsOldDocPath(const std::wstring& path) { return FileExtension(path) == L"dvi"; }

std::wstring AbsoluteDocPath(const std::wstring& path) {
    if (path.empty()) return path;
    std::error_code error;
    const auto absolute = std::filesystem::absolute(WidePath(path), error);
    return error ? path : PathText(absolute.lexically_normal());
}

}  // namespace Dravenco
