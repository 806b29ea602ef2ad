/*
 * Asks for workbook paths through the shared prompts and tells whether two paths name one file.
 * The export and import pickers turn a cancelled dialog into an exception by way of NotCancelled.
 * The template picker hands the empty path on, which the file kit's export takes as "no template".
 */
#include "views/SettingsPickers.h"

#include <filesystem>
#include <stdexcept>

#include "core/FileHelpers.h"
#include "core/UserPrompts.h"
#include "network/SettingsFiles.h"

namespace Dravenco {
namespace {

std::wstring Pick(bool save, const std::wstring& initialName) {
    FilePickRequest request;
    request.save = save;
    request.initialName = initialName;
    return Prompts().PickFile(request);
}

std::wstring NotCancelled(std::wstring path) {
    if (path.empty()) throw std::runtime_error("length of file name==0");
    return path;
}

}  // namespace

std::wstring PickFileNameForExcelExport(const Node& n, int add) {
    return NotCancelled(Pick(true, DefaultSettingsFileName(n, add) + L".xls"));
}

std::wstring PickFileNameForExcelExport(const MBNd& n, int add, int sad) {
    return NotCancelled(Pick(true, DefaultSettingsFileName(n, add, sad) + L".xls"));
}

std::wstring PickFileNameForExcelImport() { return NotCancelled(Pick(false, L"")); }

std::wstring PickFileNameForExcelTemplate() { return Pick(false, L""); }

bool SameFile(const std::wstring& a, const std::wstring& b) {
    namespace fs = std::filesystem;
    if (a == b) return true;
    // Two empty paths have already compared equal; one empty path matches no file.
    if (a.empty() || b.empty()) return false;
    std::error_code error;
    if (fs::equivalent(WidePath(a), WidePath(b), error)) return true;
    // Reached also when the file system could not compare them, as with a target not yet written;
    // the normalised absolute paths then decide.
    const fs::path first = fs::weakly_canonical(fs::absolute(WidePath(a)), error);
    if (error) return false;
    const fs::path second = fs::weakly_canonical(fs::absolute(WidePath(b)), error);
    return !error && first == second;
}

}  // namespace Dravenco
