/*
 * Keeps one process-wide atomic flag, which threads may read and set without a mutex, and finds
 * the program's folder through the /proc link.
 */
#include "core/AppState.h"

#include <atomic>
#include <filesystem>

#include "core/FileHelpers.h"

namespace Dravenco {
namespace {
std::atomic<bool> customXmlRes{false};
}

void MarkCustomXmlRes() { customXmlRes = true; }
bool IsCustomXmlRes() { return customXmlRes; }
void ForgetCustomXmlRes() { customXmlRes = false; }

std::wstring GetProgramFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link gives an empty text, no exception.
    if (error) return L"";
    return PathText(program.parent_path());
}

}  // namespace Dravenco
