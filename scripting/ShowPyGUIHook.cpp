/*
 * Shows the scripts' GUI by running a hook whose default action is empty, so that whatever appears
 * comes from the scripts in the document's folder. OnShowPyGUI enters RunHook, and ShowPyGUIHook
 * tells it the argument types, the module to export and where to look for scripts.
 */
#include <boost/python.hpp>

#include "scripting/EventHooks.h"
#include "scripting/HookModule.h"
#include "scripting/ModuleRegistry.h"

namespace Dravenco::Python {
namespace {

struct ShowPyGUIHook {
    using Args = ShowPyGUIArgs;
    using AnteRes = OnShowPyGUIAnteRes;
    using PostRes = OnShowPyGUIPostRes;
    static const wchar_t* Name() { return L"OnShowPyGUI"; }
    static auto Default(Args args) { return ShowPyGUIByArgs(std::move(args)); }
    static bp::object Export() { return Export_x571mOnShowPyGUIIfNotYet(); }
    // Asked of the disk at each call, so a script added since the last one is found at once.
    static HookScripts ScriptsIn(const std::wstring& folder) { return HookScriptsOnDisk(folder, Name()); }
};

RecordRef<ShowPyGUIArgs>* NewShowPyGUIArgs(const bp::object& pD, std::wstring path) {
    return RecordRef<ShowPyGUIArgs>::Own(ShowPyGUIArgs(DocumentArg(pD), std::move(path)));
}

void ShowPyGUIBody() {
    auto args = ArgsClass<ShowPyGUIArgs>("ShowPyGUIArgs");
    args.def("__init__", bp::make_constructor(&NewShowPyGUIArgs));
    AddDocumentField<ShowPyGUIArgs>(args);
    AddRecordField<&ShowPyGUIArgs::path_>(args, "path_");
    SkipMaskResultClasses<OnShowPyGUIAnteRes, OnShowPyGUIPostRes>("OnShowPyGUIAnteRes", "OnShowPyGUIPostRes");
    // Gives scripts the same call the other hooks have, though here it reaches an empty function.
    bp::def("ShowPyGUIByArgs", &ByArgsFromScript<ShowPyGUIArgs, &ShowPyGUIByArgs>);
}

[[maybe_unused]] const int showPyGUIRegistered =
    RegisterExporter(L"Export_x571mOnShowPyGUIIfNotYet", &Export_x571mOnShowPyGUIIfNotYet);

}  // namespace

bp::object Export_x571mOnShowPyGUIIfNotYet() { return ExportModuleIfNotYet(L"_x571mOnShowPyGUI", &ShowPyGUIBody); }

// The Python GUI is the hook scripts alone.
void ShowPyGUIByArgs(ShowPyGUIArgs) {}

void OnShowPyGUI(ShowPyGUIArgs args) { RunHook<ShowPyGUIHook>(std::move(args)); }

}  // namespace Dravenco::Python
