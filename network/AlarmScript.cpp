/*
 * Carries an alarm from the checks to the operator's script. OnSendAlarm takes the record to the
 * installed hook or, when there is none, through SendAlarmByArgs to SendAlarm, which builds the
 * six arguments and starts the script. The rest finds, creates or opens that script in the
 * document's folder. The hook is the only shared state here and is touched only under its lock.
 */
#include "network/AlarmScript.h"

#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "core/TextConvert.h"
#include "core/TimeStamps.h"
#include "core/Utf8WStreamBuf.h"
#include "network/NetDoc.h"
#include "platform/process/Process.h"
#include "platform/process/ShellFiles.h"

namespace Dravenco {
namespace {

const wchar_t alarmScript[] = L"alarm.bat";

// What a new alarm script holds: the arguments SendAlarm passes, and a line
// to start from.
const char newAlarmScript[] =
    "#!/bin/sh\n"
    "# The plant's alarm program: started at each alarm's beginning and end,\n"
    "# in the document's folder, with six arguments:\n"
    "#   $1  1 when the alarm begins, 0 when it ends\n"
    "#   $2  the alarm's type: 0 an instrument, 1 a link, 2 the whole network\n"
    "#   $3  the address: address + 256 x sub address, 0 for the whole network\n"
    "#   $4  the room name, its blanks made \"_\"\n"
    "#   $5  the alarm code\n"
    "#   $6  the alarm name, its blanks made \"_\"\n"
    "# For example, a line per alarm in alarm.log beside the document:\n"
    "#   echo \"$(date '+%Y-%m-%d %H:%M:%S') $*\" >> \"$(dirname \"$0\")/alarm.log\"\n";

std::filesystem::path InFolder(const std::wstring& folder, const std::wstring& file) {
    return WidePath(folder) / WidePath(file);
}

struct InstalledHook {
    std::mutex lock;
    AlarmHook hook;
};

// The static is built at the first call, so a hook can be installed even while other globals are
// being initialised.
InstalledHook& TheHook() {
    static InstalledHook installed;
    return installed;
}

}  // namespace

// Each character is replaced singly, so the length stays the same: "test room" becomes
// "test_room", and two blanks become two underscores.
std::wstring& BlanksToUnderscores(std::wstring& text) {
    for (wchar_t& c : text)
        if (std::iswspace(static_cast<wint_t>(c))) c = L'_';
    return text;
}

void SendAlarm(bool on, alarmType type, int address, std::wstring roomName, int alarm, std::wstring alName,
               const std::wstring& path) {
    // The order is the script's interface, $1 to $6, and existing scripts depend on it. The names
    // are by-value parameters, so changing them here leaves the caller's texts alone.
    const std::vector<std::string> arguments{on ? "1" : "0",
                                             std::to_string(static_cast<int>(type)),
                                             std::to_string(address),
                                             WideToUtf8(BlanksToUnderscores(roomName)),
                                             std::to_string(alarm),
                                             WideToUtf8(BlanksToUnderscores(alName))};
    const std::filesystem::path script = InFolder(path, alarmScript);
    std::error_code ignored;
    // With the error code this does not throw; a folder of that name, or a path that cannot be
    // examined, counts as no script and is logged.
    if (!std::filesystem::is_regular_file(script, ignored)) {
        std::wstring listed;
        for (const auto& argument : arguments) listed += L" \"" + Utf8ToWide(argument) + L"\"";
        LogError(LogTimeStamp() + L" - Impossible to start the alarm script " + PathText(script) +
                 L": no such script; alarm arguments:" + listed + L"\n");
        return;
    }
    StartScript(script, arguments);
}

void RunOuterFile(const std::wstring& file, const std::wstring& folder) { StartScript(InFolder(folder, file)); }

// This goes through OnSendAlarm and not straight to SendAlarm, so that an installed hook is tested
// too.
void TestTheAlarm(NetDoc* doc) {
    OnSendAlarm({doc, true, atInstr, 0, L"test room", 0, L"test alarm", doc->Folder()});
}

bool HasAlarmScript(const NetDoc* doc) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(InFolder(doc->Folder(), alarmScript), ignored);
}

void EditTheAlarm(const NetDoc* doc) {
    const std::filesystem::path script = InFolder(doc->Folder(), alarmScript);
    std::error_code ignored;
    // Anything that already has this name is left as it is. The temporary stream is closed at the
    // end of the condition, so the text is in the file before the execute permissions are added to
    // those it has.
    if (!std::filesystem::exists(script, ignored)) {
        // A folder that refuses the new file leaves the editor to say so.
        if (std::ofstream(script) << newAlarmScript)
            std::filesystem::permissions(script,
                                         std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                             std::filesystem::perms::others_exec,
                                         std::filesystem::perm_options::add, ignored);
    }
    // The first variable that is set and not empty wins, so EDITOR counts only when VISUAL gives
    // nothing.
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const char* editor = std::getenv(variable);
        if (editor && *editor) {
            StartProcess({editor, script.string()});
            return;
        }
    }
    OpenWithShell(PathText(script));
}

void SetAlarmHook(AlarmHook hook) {
    InstalledHook& installed = TheHook();
    std::lock_guard lock(installed.lock);
    installed.hook = std::move(hook);
}

void OnSendAlarm(const SendAlarmArgs& args) {
    // The hook is copied under the lock and called after its release. A hook may therefore call
    // SetAlarmHook without a deadlock, a slow one does not hold up other threads, and one replaced
    // meanwhile stays alive until its call returns.
    AlarmHook hook;
    {
        InstalledHook& installed = TheHook();
        std::lock_guard lock(installed.lock);
        hook = installed.hook;
    }
    if (hook)
        hook(args);
    else
        SendAlarmByArgs(args);
}

void SendAlarmByArgs(const SendAlarmArgs& args) {
    SendAlarm(args.on_, args.aT_, args.add_, args.roomName_, args.alarm_, args.alName_, args.path_);
}

}  // namespace Dravenco
