#include "document/AppHelp.h"

#include <filesystem>
#include <mutex>
#include <string>

#include "core/AppState.h"
#include "core/Assertion.h"
#include "core/Dictionary.h"
#include "core/UserPrompts.h"
#include "core/Utf8WStreamBuf.h"
#include "platform/process/Process.h"
#include "platform/process/ShellFiles.h"

namespace Dravenco {
namespace {

// The longest quoted script path the program was ever meant to pass on.
constexpr std::size_t longestArgument = 511;

// The script's path is worked out once per command and kept for the process,
// so an over-long one is reported once.
class HelpScript {
public:
    HelpScript(const wchar_t* script, const wchar_t* overLong) : script_(script), overLong_(overLong) {}

    void Start(const char* function) {
        std::call_once(built_, [&] {
            const std::wstring path = GetProgramFolder() + L"/Scripts/" + script_;
            path_ = WideToFileName(path);
            if (path.size() + 2 > longestArgument) AssertionLogged(overLong_, function, __FILE__, __LINE__);
        });
        // The shipped scripts show their manuals through the desktop's opener:
        // without one the operator would see nothing at all.
        if (!DesktopOpenerFound()) Prompts().MessageBox(Translate(L"CTW_No_opener_for_help"));
        StartScript(path_);
    }

private:
    const wchar_t* script_;
    const wchar_t* overLong_;
    std::once_flag built_;
    std::filesystem::path path_;
};

}  // namespace

void InstrumentUserManual() {
    static HelpScript script(L"LngPick.bat", L"In InstrumentUserManual() the argument of _wspawnl exceeds the maximum size");
    script.Start(__func__);
}

void KaltanoMonitorHelp() {
    static HelpScript script(L"LngPickHlp.bat", L"In KaltanoMonitorHelp() the argument of _wspawnl exceeds the maximum size");
    script.Start(__func__);
}

void PythonAPIHelp() {
    static HelpScript script(L"PythonAPIHelp.bat", L"In PythonAPIHelp() the argument of _wspawnl exceeds the maximum size");
    script.Start(__func__);
}

}  // namespace Dravenco
