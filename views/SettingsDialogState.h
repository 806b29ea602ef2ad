#pragma once
// What the settings export and import dialogs hold and decide, apart from
// their windows: the request being edited, the Browse buttons and the rule
// that accepts the request when the dialog ends.
#include "network/InstrNet.h"
#include "views/SettingsArgs.h"

namespace Dravenco {

class SettingExportState {
public:
    // The instrument's code and name come from the network; an absent one
    // throws "Not present address in MAP::GetPresent" before any window exists.
    SettingExportState(const InstrNet& network, int add, int sad);

    // A cancelled template picker empties the field; a cancelled target picker keeps it.
    void BrowseTemplate();
    void BrowseTarget();
    // Accepted when the dialog ended with OK and the target is set and is not the template's file.
    ExcelExportSettingsArgs Result(bool endedWithOk) const;

    ExcelExportSettingsArgs args;

private:
    const Node* node_ = nullptr;
    const MBNd* sub_ = nullptr;
};

class SettingImportState {
public:
    // A cancelled picker keeps the field.
    void BrowseOrigin();
    ExcelImportSettingsArgs Result(bool endedWithOk) const;

    ExcelImportSettingsArgs args;
};

}  // namespace Dravenco
