#pragma once
// The program notifies nobody by itself: every alarm ends in the operator's
// script "alarm.bat" in the document folder, started with the alarm's
// particulars as six separate arguments. What the script does is theirs.
#include <functional>
#include <string>

namespace Dravenco {

class NetDoc;

// The kind of an alarm; the script receives the number.
enum alarmType : int { atInstr = 0, atLink = 1, atAllNet = 2, atUnused = 3 };

// What an alarm check hands to the alarm hook.
struct SendAlarmArgs {
    NetDoc* pD_;
    bool on_;  // the alarm starts, or ends
    alarmType aT_;
    int add_;  // address + 256 × sub address; 0 for the whole network
    std::wstring roomName_;
    int alarm_;
    std::wstring alName_;
    std::wstring path_;  // the document folder, which holds "alarm.bat"
};

// Replaces every white-space character (as the wide classification counts
// it) by "_", in place; returns the same string.
std::wstring& BlanksToUnderscores(std::wstring& text);

// Starts <path>/alarm.bat with: 1 or 0, the type's number, the address, the
// room name, the code, the alarm name (names with their white space made
// "_"). Each is one argument, empty ones included, and no shell reads them.
// Returns at once; a script that cannot be started leaves one error-log line
// naming it, the reason and the arguments.
void SendAlarm(bool on, alarmType type, int address, std::wstring roomName, int alarm, std::wstring alName,
               const std::wstring& path);
// Starts <folder>/<file> without arguments.
void RunOuterFile(const std::wstring& file, const std::wstring& folder);
// A test alarm through the whole alarm chain: on, instrument alarm, address 0,
// "test room", code 0, "test alarm".
void TestTheAlarm(NetDoc* doc);
// Whether the document's folder holds its "alarm.bat".
bool HasAlarmScript(const NetDoc* doc);
// Opens the document's "alarm.bat" in the operator's editor ($VISUAL, else
// $EDITOR, else the desktop's opener); a missing one is first written, a
// shell script holding only a comment that lists the arguments it receives.
// Without any editor a message box says so.
void EditTheAlarm(const NetDoc* doc);

// The alarm hook the checks call. By default it runs SendAlarm with the
// record; the scripting layer installs its hook, which calls SendAlarm as its
// default action. An empty hook restores the default.
using AlarmHook = std::function<void(const SendAlarmArgs&)>;
void SetAlarmHook(AlarmHook hook);
void OnSendAlarm(const SendAlarmArgs& args);
void SendAlarmByArgs(const SendAlarmArgs& args);

}  // namespace Dravenco
