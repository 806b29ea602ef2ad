#pragma once
// The dialogs scripts open, which live above the scripting layer: the program
// installs them at start. A name whose dialog is not installed raises a
// Python error, and so does one called from another thread than the window's.
#include <functional>
#include <string>
#include <utility>

#include <boost/python/errors.hpp>

#include "catalogue/InstrParPure.h"
#include "catalogue/MbpPure.h"
#include "scripting/PythonManager.h"
#include "scripting/WindowThread.h"

namespace Dravenco {

class DviDocIStd;
class MBNd;
class Node;
struct NetOpt;

namespace Python {

struct ScriptWindows {
    // Edits the options in place; true when the dialog ended with OK.
    std::function<bool(NetOpt& options)> editGlobal_;
    // The settings export and import of one instrument: dialog, spreadsheet work and feedback.
    std::function<void(DviDocIStd&, Node&, int add, const InstrPars&, const InstrParValues&)> exportSettings_;
    std::function<void(DviDocIStd&, MBNd&, int add, int sad, const InsMBPars&, const InsMBParValues&)>
        exportSetModbus_;
    std::function<bool(DviDocIStd&, Node&, int add, const InstrPars&, InstrParValues&)> importSettings_;
    std::function<bool(DviDocIStd&, MBNd&, int add, int sad, const InsMBPars&, InsMBParValues&)> importSetModbus_;
    std::function<std::wstring(const Node& node, int add)> pickExport_;
    std::function<std::wstring(const MBNd& node, int add, int sad)> pickExportModbus_;
    std::function<std::wstring()> pickImport_;
    std::function<std::wstring()> pickTemplate_;
};

void SetScriptWindows(ScriptWindows windows);
const ScriptWindows& InstalledScriptWindows();

// Runs the installed dialog on the window thread, with the interpreter let go
// while it is up.
template <class Dialog, class... Args>
auto RunScriptDialog(Dialog ScriptWindows::*dialog, const char* name, Args&&... args) {
    RequireWindowThread(name);
    const auto& installed = InstalledScriptWindows().*dialog;
    if (!installed) {
        const std::string text = std::string(name) + " has no dialog in this program";
        PyErr_SetString(PyExc_RuntimeError, text.c_str());
        boost::python::throw_error_already_set();
    }
    const InterpreterLetGo dialogUp;
    return installed(std::forward<Args>(args)...);
}

// PickFileNameForExcelImport and PickFileNameForExcelTemplate, in the current module.
void DefineSpreadsheetPickers();

}  // namespace Python
}  // namespace Dravenco
