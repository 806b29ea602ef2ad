#pragma once
// The settings of one instrument to and from a workbook: the user manual of
// its settable parameters with their values, as texts in the sheet "set",
// either through the spreadsheet application, on the names "RangeSet" and
// "RangeSetH" of a template (import: "RangeSetImp"), or written and read
// directly by our own file kit in a fixed layout (title, description, header,
// table from the fourth row).
#include <string>

#include "catalogue/InstrManual.h"
#include "catalogue/InstrParPure.h"
#include "catalogue/MbpPure.h"
#include "platform/sheet/XlsBook.h"
#include "platform/sheet/uno/CalcBook.h"
#include "views/ExportDocument.h"
#include "views/ExportReport.h"
#include "views/SettingsArgs.h"

namespace Dravenco {

class Node;
class MBNd;

inline constexpr const wchar_t* settingsSheet = L"set";
inline constexpr const wchar_t* settingsDataName = L"RangeSet";
inline constexpr const wchar_t* settingsHeaderName = L"RangeSetH";
inline constexpr const wchar_t* settingsImportName = L"RangeSetImp";

// "model - 12 - 3 - name"; a node of the older network has no sub address part.
std::wstring SettingsDescription(const ExcelExportSettingsArgs& args);

// Every failure is logged (and shown when showMessages) with its reason and
// answers false; the workbook is closed unsaved and no spreadsheet
// application of ours is left running. The building of the tables and the
// final check run outside that handling: what they throw reaches the caller.
bool ExcelExportSettings(const ExportDocument& document, Node& node, const InstrPars& parameters,
                         const InstrParValues& values, ExcelExportSettingsArgs args, bool showMessages);
bool ExcelExportSetModbus(const ExportDocument& document, MBNd& node, const InsMBPars& parameters,
                          const InsMBParValues& values, ExcelExportSettingsArgs args, bool showMessages);
// The values change only when the whole table was read and fits the model.
bool ExcelImportSettings(const ExportDocument& document, Node& node, const InstrPars& parameters,
                         InstrParValues& values, ExcelImportSettingsArgs args, bool showMessages);
bool ExcelImportSetModbus(const ExportDocument& document, MBNd& node, const InsMBPars& parameters,
                          InsMBParValues& values, ExcelImportSettingsArgs args, bool showMessages);

// The shared workers; they throw BadAutoWrap or XlsError for the entry points to report.
bool ExcelExportSettingsAuto(const UserManual& table, const UserManualRow& header,
                             const ExcelExportSettingsArgs& args, const ExportDocument& document,
                             const ExportReport& report);
bool ExcelExportSettingsKit(const UserManual& table, const UserManualRow& header,
                            const ExcelExportSettingsArgs& args, const ExportDocument& document,
                            const ExportReport& report);
// The title and description go above the header, in the data's first column;
// a data name that leaves no room for them is refused through the report.
bool WriteSettingsAuto(const UserManual& table, const UserManualRow& header, const ExcelExportSettingsArgs& args,
                       CalcBook& book, const ExportReport& report);
void WriteSettingsKit(const UserManual& table, const UserManualRow& header, const ExcelExportSettingsArgs& args,
                      XlsBook& book);
// Where an imported table lies in its workbook: the sheet's name and the
// table's top-left cell, rows and columns from 1.
struct TableOrigin {
    std::wstring sheet;
    int row = 0;
    int column = 0;
};

// Fill `table` (its rows and columns already sized) from the workbook, each
// cell as the text it holds or the text of its number, and say where it lies.
bool ExcelImportSettingsAuto(UserManual& table, const ExcelImportSettingsArgs& args, const ExportDocument& document,
                             const ExportReport& report, TableOrigin& origin);
bool ExcelImportSettingsKit(UserManual& table, const ExcelImportSettingsArgs& args, const ExportDocument& document,
                            const ExportReport& report, TableOrigin& origin);

}  // namespace Dravenco
