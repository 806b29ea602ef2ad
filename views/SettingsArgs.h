#pragma once
// The requests of the settings export and import dialogs: which instrument,
// which way, and the files.
#include <string>

#include "core/NoInit.h"

namespace Dravenco {

struct ExcelExportSettingsArgs {
    int add_ = 0;  // network address of the instrument
    int sad_ = 0;  // Modbus sub address, 0 for a node of the older network
    std::wstring model_;  // code of the instrument's model
    std::wstring name_;
    NoInit<bool, false> accepted_;  // confirmed, with a target that is not the template
    NoInit<bool, false> useExcel_;  // through the spreadsheet application, else by our own file kit
    NoInit<bool, false> openTarget_;
    std::wstring template_;  // may be empty
    std::wstring saveAs_;
};

struct ExcelImportSettingsArgs {
    NoInit<bool, false> accepted_;  // confirmed, with an origin
    NoInit<bool, false> useExcel_;
    NoInit<bool, false> openTarget_;  // open the origin after the import
    std::wstring origin_;
};

}  // namespace Dravenco
