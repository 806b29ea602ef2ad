/*
 * Examines and completes document paths as text, without opening the files.
 */
#include "app/DocPaths.h"

#include <filesystem>

#include "core/FileHelpers.h"

namespace Dravenco {

std::wstring FileExtension(const std::wstring& path) {
    // The last dot of the whole path counts, even one in a folder's name: "a.b/c" gives "b/c".
    const auto dot = path.rfind(L'.');
    if (dot == std::wstring::npos) return L"";
    return path.substr(dot + 1);
}

bool IsOldDocPath(const std::wstring& path) { return FileExtension(path) == L"dvi"; }

std::wstring AbsoluteDocPath(const std::wstring& path) {
    if (path.empty()) return path;
    std::error_code error;
    // With an error code the call reports failure without throwing, and the path is returned as
    // given.
    const auto absolute = std::filesystem::absolute(WidePath(path), error);
    return error ? path : PathText(absolute.lexically_normal());
}

bool ShowsBytesThatAreNotUtf8(const std::wstring& path) {
    if (path.find(L'\xFFFD') != std::wstring::npos) return true;
    for (size_t at = path.find(L'\\'); at != std::wstring::npos; at = path.find(L'\\', at + 1)) {
        const auto digit = [&](size_t k, wchar_t low, wchar_t high) {
            return at + k < path.size() && path[at + k] >= low && path[at + k] <= high;
        };
        // Matches \200 to \377, the bytes above 127: "\351" counts, "\101" does not.
        if (digit(1, L'2', L'3') && digit(2, L'0', L'7') && digit(3, L'0', L'7')) return true;
    }
    return false;
}

}  // namespace Dravenco
