/*
 * Holds the one set of dialogs the program has installed, which RunScriptDialog reads each time a
 * script asks for one.
 */
#include "scripting/ScriptWindows.h"

#include <utility>

#include <boost/python.hpp>

namespace Dravenco::Python {
namespace {

ScriptWindows& Installed() {
    // Made on first use, so a script that asks before the installation finds empty functions and
    // gets the Python error.
    static ScriptWindows windows;
    return windows;
}

}  // namespace

void SetScriptWindows(ScriptWindows windows) { Installed() = std::move(windows); }

const ScriptWindows& InstalledScriptWindows() { return Installed(); }

void DefineSpreadsheetPickers() {
    boost::python::def("PickFileNameForExcelImport", +[] {
        return RunScriptDialog(&ScriptWindows::pickImport_, "PickFileNameForExcelImport");
    });
    boost::python::def("PickFileNameForExcelTemplate", +[] {
        return RunScriptDialog(&ScriptWindows::pickTemplate_, "PickFileNameForExcelTemplate");
    });
}

}  // namespace Dravenco::Python
