#include "network/AlarmScript.h"

#include <cstdlib>
#include <cwctype>
#include <filesystem>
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

std::filesystem::path InFolder(const std::wstring& folder, const std::wstring& file) {
    return WidePath(folder) / WidePath(file);
}

struct InstalledHook {
    std::mutex lock;
    AlarmHook hook;
};

InstalledHook& TheHook() {
    static InstalledHook installed;
    return installed;
}

}  // namespace

std::wstring& BlanksToUnderscores(std::wstring& text) {
    for (wchar_t& c : text)
        if (std::iswspace(static_cast<wint_t>(c))) c = L'_';
    return text;
}

void SendAlarm(bool on, alarmType type, int address, std::wstring roomName, int alarm, std::wstring alName,
               const std::wstring& path) {
    const std::vector<std::string> arguments{on ? "1" : "0",
                                             std::to_string(static_cast<int>(type)),
                                             std::to_string(address),
                                             WideToUtf8(BlanksToUnderscores(roomName)),
                                             std::to_string(alarm),
                                             WideToUtf8(BlanksToUnderscores(alName))};
    const std::filesystem::path script = InFolder(path, alarmScript);
    std::error_code ignored;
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

void TestTheAlarm(NetDoc* doc) {
    OnSendAlarm({doc, true, atInstr, 0, L"test room", 0, L"test alarm", doc->Folder()});
}

void EditTheAlarm(const NetDoc* doc) {
    const std::filesystem::path script = InFolder(doc->Folder(), alarmScript);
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
