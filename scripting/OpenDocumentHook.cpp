/*
 * Connects the opening of a document with Python scripts and defines the module they use for it.
 * OnOnOpenDocumentDo hands the arguments to RunHookWithResult, with OpenDocumentHook supplying the
 * hook's name, scripts, module and default action. That default is OnOpenDocumentDoByArgs, which
 * runs OpenDocumentDoAction directly. Scripts can call it too, and so reach the action without
 * going through OnOnOpenDocumentDo again.
 */
#include <boost/python.hpp>

#include "scripting/EventHooks.h"
#include "scripting/HookModule.h"
#include "scripting/ModuleRegistry.h"

namespace Dravenco::Python {
namespace {

struct OpenDocumentHook {
    using Args = OnOpenDocumentDoArgs;
    using AnteRes = OnOnOpenDocumentDoAnteRes;
    using PostRes = OnOnOpenDocumentDoPostRes;
    static const wchar_t* Name() { return L"OnOnOpenDocumentDo"; }
    static auto Default(Args args) { return OnOpenDocumentDoByArgs(std::move(args)); }
    static bp::object Export() { return Export_x571mOnOnOpenDocumentDoIfNotYet(); }
    static HookScripts ScriptsIn(const std::wstring& folder) { return HookScriptsOnDisk(folder, Name()); }
};

// Returns a new object that make_constructor hands over to Python. The texts come by value and are
// moved on, so each is copied no more than needed.
RecordRef<OnOpenDocumentDoArgs>* NewOpenDocumentArgs(uint64_t dPtr, std::wstring fPath, std::wstring path) {
    return RecordRef<OnOpenDocumentDoArgs>::Own(OnOpenDocumentDoArgs(dPtr, std::move(fPath), std::move(path)));
}

void OpenDocumentBody() {
    auto args = ArgsClass<OnOpenDocumentDoArgs>("OnOpenDocumentDoArgs");
    args.def("__init__", bp::make_constructor(&NewOpenDocumentArgs));
    AddRecordField<&OnOpenDocumentDoArgs::dPtr_>(args, "dPtr_");
    AddRecordField<&OnOpenDocumentDoArgs::fPath_>(args, "fPath_");
    AddRecordField<&OnOpenDocumentDoArgs::path_>(args, "path_");
    ResultClass<OnOnOpenDocumentDoAnteRes>("OnOnOpenDocumentDoAnteRes")
        .def_readwrite("skip_", &OnOnOpenDocumentDoAnteRes::skip_)
        .def_readwrite("res_", &OnOnOpenDocumentDoAnteRes::res_);
    ResultClass<OnOnOpenDocumentDoPostRes>("OnOnOpenDocumentDoPostRes")
        .def_readwrite("mask_", &OnOnOpenDocumentDoPostRes::mask_)
        .def_readwrite("res_", &OnOnOpenDocumentDoPostRes::res_);
    // The C++ function is a template argument, so the wrapper is itself a plain function that
    // Boost.Python can bind.
    bp::def("OnOpenDocumentDoByArgs", &ByArgsFromScript<OnOpenDocumentDoArgs, &OnOpenDocumentDoByArgs>);
}

[[maybe_unused]] const int openDocumentRegistered =
    RegisterExporter(L"Export_x571mOnOnOpenDocumentDoIfNotYet", &Export_x571mOnOnOpenDocumentDoIfNotYet);

}  // namespace

bp::object Export_x571mOnOnOpenDocumentDoIfNotYet() {
    return ExportModuleIfNotYet(L"_x571mOnOnOpenDocumentDo", &OpenDocumentBody);
}

int OnOpenDocumentDoByArgs(OnOpenDocumentDoArgs args) { return OpenDocumentDoAction::Run(std::move(args)); }

int OnOnOpenDocumentDo(OnOpenDocumentDoArgs args) { return RunHookWithResult<OpenDocumentHook>(std::move(args)); }

}  // namespace Dravenco::Python
