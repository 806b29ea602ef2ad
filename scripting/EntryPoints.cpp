// The Python extension entry points of the 24 embedded modules, exported
// from the program file: an interpreter that loads the program as an
// extension gets each module from its exporter. The program itself never
// calls them.
#include <Python.h>

#include "core/TextConvert.h"
#include "scripting/Err.h"
#include "scripting/ModuleRegistry.h"
#include "scripting/PythonManager.h"
#include "scripting/PythonServices.h"

namespace Dravenco::Python {
namespace {

// A new reference to the module, or null with ImportError set.
PyObject* ModuleFromExporter(const wchar_t* key) {
    const GILGuard guard;
    const auto found = ExporterRegistry().find(key);
    if (found == ExporterRegistry().end()) {
        PyErr_SetString(PyExc_ImportError, ("No exporter " + WStrToStr(key)).c_str());
        return nullptr;
    }
    try {
        const bp::object module = found->second();
        const auto [failed, text] = GetError(module);
        if (failed || module.is_none()) {
            PyErr_SetString(PyExc_ImportError, WStrToStr(failed ? text : key).c_str());
            return nullptr;
        }
        return bp::incref(module.ptr());
    } catch (const bp::error_already_set&) {
        return nullptr;
    }
}

}  // namespace
}  // namespace Dravenco::Python

#define X571M_ENTRY_POINT(module)                                                   \
    extern "C" __attribute__((visibility("default"))) PyObject* PyInit_##module() { \
        return Dravenco::Python::ModuleFromExporter(L"Export" #module "IfNotYet");   \
    }

X571M_ENTRY_POINT(_x571m)
X571M_ENTRY_POINT(_x571mErr)
X571M_ENTRY_POINT(_x571mOnDemand)
X571M_ENTRY_POINT(_x571mOnOnOpenDocumentDo)
X571M_ENTRY_POINT(_x571mOnPostSignalDo)
X571M_ENTRY_POINT(_x571mOnSendAlarm)
X571M_ENTRY_POINT(_x571mOnShowPyGUI)
X571M_ENTRY_POINT(_x571mInstr)
X571M_ENTRY_POINT(_x571mInstrPar)
X571M_ENTRY_POINT(_x571mInstrCommand)
X571M_ENTRY_POINT(_x571mInsMB)
X571M_ENTRY_POINT(_x571mModbusPar)
X571M_ENTRY_POINT(_x571mRTType)
X571M_ENTRY_POINT(_x571mTypes)
X571M_ENTRY_POINT(_x571mInstrNet)
X571M_ENTRY_POINT(_x571mInstrNode)
X571M_ENTRY_POINT(_x571mInstrNetOptions)
X571M_ENTRY_POINT(_x571mInsMBNet)
X571M_ENTRY_POINT(_x571mInsMBNode)
X571M_ENTRY_POINT(_x571mModbusNtw)
X571M_ENTRY_POINT(_x571mModbusPrt)
X571M_ENTRY_POINT(_x571mDviDocIStd)
X571M_ENTRY_POINT(_x571mInsMBWin)
X571M_ENTRY_POINT(_x571mSerCommNewAction)
