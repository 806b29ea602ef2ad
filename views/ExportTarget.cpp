/*
 * Decides whether an export may write to a path and clears or fills that path, reading file system
 * errors as codes rather than exceptions.
 */
#include "views/ExportTarget.h"

#include <cerrno>
#include <filesystem>

#include "core/FileHelpers.h"

namespace Dravenco {

std::wstring ExportTargetRefusal(const std::wstring& path) {
    const int error = RegularFileError(WidePath(path));
    if (error == 0 || error == ENOENT) return L"";
    return L"The workbook \"" + path + L"\" cannot be written: " + FileErrorText(error);
}

bool ClearTarget(const std::wstring& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // A symbolic link is looked at itself, not what it points to.
    const fs::file_status status = fs::symlink_status(WidePath(path), error);
    if (error || !fs::exists(status)) return true;
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // One write bit, of owner, group or others, is enough to go on.
    if ((status.permissions() & writable) == fs::perms::none) return false;
    fs::remove(WidePath(path), error);
    return error != std::errc::permission_denied && error != std::errc::operation_not_permitted;
}

bool CopyTemplate(const std::wstring& templatePath, const std::wstring& target) {
    std::error_code error;
    // A missing target gives false here, so the copy goes ahead.
    if (std::filesystem::equivalent(WidePath(templatePath), WidePath(target), error)) return false;
    return CopyFileTo(templatePath, target);
}

}  // namespace Dravenco
