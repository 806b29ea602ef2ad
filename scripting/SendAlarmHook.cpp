/*
 * Leads the program's alarms through the scripts' hook. InstallSendAlarmHook sets both ends: the
 * alarm hook turns an alarm into script arguments and enters OnSendAlarm, and SendAlarmAction gets
 * the function that really sends. RunHook is told through SendAlarmHook which default action,
 * module and scripts belong to this hook. The module gives scripts the same argument record and
 * the same default action.
 */
#include <boost/python.hpp>

#include "document/DviDocIStd.h"
#include "network/AlarmScript.h"
#include "scripting/EventHooks.h"
#include "scripting/HookModule.h"
#include "scripting/ModuleRegistry.h"

namespace Dravenco::Python {
namespace {

struct SendAlarmHook {
    using Args = SendAlarmArgs;
    using AnteRes = OnSendAlarmAnteRes;
    using PostRes = OnSendAlarmPostRes;
    static const wchar_t* Name() { return L"OnSendAlarm"; }
    static auto Default(Args args) { return SendAlarmByArgs(std::move(args)); }
    static bp::object Export() { return Export_x571mOnSendAlarmIfNotYet(); }
    // Looks at the disk at each call, without the short memory of ScriptPresence.
    static HookScripts ScriptsIn(const std::wstring& folder) { return HookScriptsOnDisk(folder, Name()); }
};

RecordRef<SendAlarmArgs>* NewSendAlarmArgs(const bp::object& pD, bool on, int aT, int add, std::wstring roomName,
                                           int alarm, std::wstring alName, std::wstring path) {
    return RecordRef<SendAlarmArgs>::Own(SendAlarmArgs(DocumentArg(pD), on, aT, add, std::move(roomName), alarm,
                                                       std::move(alName), std::move(path)));
}

void SendAlarmBody() {
    auto args = ArgsClass<SendAlarmArgs>("SendAlarmArgs");
    args.def("__init__", bp::make_constructor(&NewSendAlarmArgs));
    AddDocumentField<SendAlarmArgs>(args);
    AddRecordField<&SendAlarmArgs::on_>(args, "on_");
    AddRecordField<&SendAlarmArgs::aT_>(args, "aT_");
    AddRecordField<&SendAlarmArgs::add_>(args, "add_");
    AddRecordField<&SendAlarmArgs::roomName_>(args, "roomName_");
    AddRecordField<&SendAlarmArgs::alarm_>(args, "alarm_");
    AddRecordField<&SendAlarmArgs::alName_>(args, "alName_");
    AddRecordField<&SendAlarmArgs::path_>(args, "path_");
    SkipMaskResultClasses<OnSendAlarmAnteRes, OnSendAlarmPostRes>("OnSendAlarmAnteRes", "OnSendAlarmPostRes");
    bp::def("SendAlarmByArgs", &ByArgsFromScript<SendAlarmArgs, &SendAlarmByArgs>);
}

// The initializer is there for its effect, the registration of the exporter under its name; the
// number is not used.
[[maybe_unused]] const int sendAlarmRegistered =
    RegisterExporter(L"Export_x571mOnSendAlarmIfNotYet", &Export_x571mOnSendAlarmIfNotYet);

}  // namespace

bp::object Export_x571mOnSendAlarmIfNotYet() { return ExportModuleIfNotYet(L"_x571mOnSendAlarm", &SendAlarmBody); }

void SendAlarmByArgs(SendAlarmArgs args) { SendAlarmAction::Run(std::move(args)); }

void OnSendAlarm(SendAlarmArgs args) { RunHook<SendAlarmHook>(std::move(args)); }

void InstallSendAlarmHook() {
    SendAlarmAction::Install([](SendAlarmArgs args) {
        // The alarm type travels as an int, which scripts can read and set, and becomes the enum
        // again only here.
        Dravenco::SendAlarm(args.on_, static_cast<alarmType>(args.aT_), args.add_, std::move(args.roomName_),
                            args.alarm_, std::move(args.alName_), args.path_);
    });
    SetAlarmHook([](const Dravenco::SendAlarmArgs& alarm) {
        // The cast gives null when the alarm's document is of another class. The texts are copied
        // from the const alarm, so a script that edits its record leaves the caller's alarm alone.
        OnSendAlarm({dynamic_cast<DviDocIStd*>(alarm.pD_), alarm.on_, alarm.aT_, alarm.add_, alarm.roomName_,
                     alarm.alarm_, alarm.alName_, alarm.path_});
    });
}

}  // namespace Dravenco::Python
