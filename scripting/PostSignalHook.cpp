/*
 * Puts the OnPostSignalDo script hook between the document's posting of a signal and the default
 * action, PostSignalDo. Once InstallPostSignalHook has run, a posted signal is copied into a
 * record of the scripting layer and handed to RunHook, with PostSignalHook supplying the name, the
 * default action, the module exporter and the script lookup. The default action takes document,
 * adS_ and msg_ from that record, so what a script writes there decides what is posted.
 */
#include <stdexcept>

#include <boost/python.hpp>

#include "document/DocSignalHook.h"

#include "scripting/EventHooks.h"
#include "scripting/HookModule.h"
#include "scripting/ModuleRegistry.h"
#include "scripting/ScriptPresence.h"

namespace Dravenco::Python {
namespace {

struct PostSignalHook {
    using Args = PostSignalDoArgs;
    using AnteRes = OnPostSignalDoAnteRes;
    using PostRes = OnPostSignalDoPostRes;
    static const wchar_t* Name() { return L"OnPostSignalDo"; }
    static auto Default(Args args) { return PostSignalDoByArgs(std::move(args)); }
    static bp::object Export() { return Export_x571mOnPostSignalDoIfNotYet(); }
    // Signals come at least once a second: the disk is asked every few seconds only.
    static HookScripts ScriptsIn(const std::wstring& folder) {
        // Static, so that it outlives the call: a new object for each signal would remember
        // nothing from the last one.
        static ScriptPresence presence(Name());
        return presence.In(folder);
    }
};

// The Python object made here owns its record, unlike the borrowed one of a running hook, so a
// script may keep it. add_ and sad_ are no parameters: a script sets them as attributes
// afterwards.
RecordRef<PostSignalDoArgs>* NewPostSignalArgs(const bp::object& pD, int adS, int msg, std::wstring path) {
    return RecordRef<PostSignalDoArgs>::Own(
        PostSignalDoArgs(DocumentArg(pD), adS, static_cast<DocSignal>(msg), std::move(path)));
}

void PostSignalBody() {
    auto args = ArgsClass<PostSignalDoArgs>("PostSignalDoArgs");
    args.def("__init__", bp::make_constructor(&NewPostSignalArgs));
    AddDocumentField<PostSignalDoArgs>(args);
    AddRecordField<&PostSignalDoArgs::adS_>(args, "adS_");
    AddRecordField<&PostSignalDoArgs::add_>(args, "add_");
    AddRecordField<&PostSignalDoArgs::sad_>(args, "sad_");
    AddRecordField<&PostSignalDoArgs::msg_>(args, "msg_");
    AddRecordField<&PostSignalDoArgs::path_>(args, "path_");
    SkipMaskResultClasses<OnPostSignalDoAnteRes, OnPostSignalDoPostRes>("OnPostSignalDoAnteRes", "OnPostSignalDoPostRes");
    bp::def("PostSignalDoByArgs", &ByArgsFromScript<PostSignalDoArgs, &PostSignalDoByArgs>);
}

// Only the side effect of the initialiser matters: it enters the exporter under its name during
// static initialisation.
[[maybe_unused]] const int postSignalRegistered =
    RegisterExporter(L"Export_x571mOnPostSignalDoIfNotYet", &Export_x571mOnPostSignalDoIfNotYet);

}  // namespace

bp::object Export_x571mOnPostSignalDoIfNotYet() {
    return ExportModuleIfNotYet(L"_x571mOnPostSignalDo", &PostSignalBody);
}

// add_ and sad_ are not read: a script changes the signal through adS_ and msg_.
void PostSignalDoByArgs(PostSignalDoArgs args) {
    if (!args.pD_) throw std::invalid_argument("PostSignalDoByArgs: the record names no document");
    PostSignalDo(args.pD_, args.adS_, static_cast<DocSignal>(args.msg_));
}

void OnPostSignalDo(PostSignalDoArgs args) { RunHook<PostSignalHook>(std::move(args)); }

void InstallPostSignalHook() {
    SetPostSignalHook([](const Dravenco::PostSignalDoArgs& signal) {
        // The document posts through its const interface; the document itself is not const.
        OnPostSignalDo({const_cast<DviDocIStd*>(signal.doc_), signal.adS_, signal.sig_, signal.path_});
    });
}

}  // namespace Dravenco::Python
