/*
 * Builds the text table of an instrument's settable parameters for export and brings a filled
 * table back into parameter values on import. Each entry point prepares the tables for its kind of
 * network, then hands them to ExportTable or ImportTable, which pick the spreadsheet application
 * or the file kit by useExcel_. Both run the worker inside Guarded, so that its exceptions become
 * reports. An import goes on to check the table it read, and Checked turns a misfit into a message
 * that names the cell.
 */
#include "views/SettingsSheet.h"

#include <functional>

#include "catalogue/InsMBManual.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "catalogue/ModbusPar.h"
#include "core/Dictionary.h"
#include "core/Utf8WStreamBuf.h"
#include "platform/sheet/BadAutoWrap.h"
#include "views/ExportTarget.h"

namespace Dravenco {
namespace {

// Failures that a worker reports itself carry these titles for both kinds of network; exceptions
// caught by Guarded carry the title of the entry point, such as the Modbus one.
const wchar_t* const exportWorkerTitle = L"Error in ExcelExportSettings()";
const wchar_t* const importWorkerTitle = L"Error in ExcelImportSettings()";

// Runs one worker; what escapes it is reported under the entry point's title.
bool Guarded(const ExportDocument& document, bool showMessages, const wchar_t* title,
             const std::function<bool()>& worker) {
    const ExportReport report(document, showMessages, title);
    try {
        // The handlers are tried in order, so the two named types stand before std::exception:
        // they are reported through Fail, everything else through FailUnforeseen.
        return worker();
    } catch (const BadAutoWrap& e) {
        return report.Fail(e.message_);
    } catch (const XlsError& e) {
        // A workbook that cannot be read or written: the operator is told which.
        return report.Fail(Utf8ToWide(e.what()));
    } catch (const std::exception& e) {
        return report.FailUnforeseen(Utf8ToWide(e.what()));
    } catch (...) {
        return report.FailUnforeseen(L"unknown exception");
    }
}

bool ExportTable(const ExportDocument& document, const UserManual& table, const UserManualRow& header,
                 const ExcelExportSettingsArgs& args, bool showMessages, const wchar_t* title) {
    // Capturing by reference is enough here, since Guarded runs the worker before it returns.
    return Guarded(document, showMessages, title, [&] {
        const ExportReport report(document, showMessages, exportWorkerTitle);
        // Refused before either way starts: neither removes a FIFO or copies a template over it.
        if (const std::wstring refusal = ExportTargetRefusal(args.saveAs_); !refusal.empty())
            return report.Fail(refusal);
        return args.useExcel_.value ? ExcelExportSettingsAuto(table, header, args, document, report)
                                    : ExcelExportSettingsKit(table, header, args, document, report);
    });
}

// The table as the workbook holds it, as many rows as expected and as many
// columns as the header names; false (reported) when it cannot be read.
bool ImportTable(const ExportDocument& document, UserManual& filled, const ExcelImportSettingsArgs& args,
                 bool showMessages, const wchar_t* title, TableOrigin& origin) {
    // The worker writes into the caller's scratch table and not into the parameter values, so a
    // reading that breaks off halfway leaves those values as they were.
    return Guarded(document, showMessages, title, [&] {
        const ExportReport report(document, showMessages, importWorkerTitle);
        return args.useExcel_.value ? ExcelImportSettingsAuto(filled, args, document, report, origin)
                                    : ExcelImportSettingsKit(filled, args, document, report, origin);
    });
}

// The check's reason goes where the workers' failures go, with the cell it
// found in the workbook, so that the operator can find and mend it.
struct ImportCheck {
    // The two tables belong to the entry point and must outlive this struct. The value check fills
    // the reason and the cell through their addresses, and Checked reads them afterwards.
    const UserManual& expected;
    const UserManual& filled;
    std::wstring reason;
    ManualCell where;
};

bool Checked(const ExportDocument& document, bool showMessages, const wchar_t* title, bool fits,
             const ImportCheck& check, const TableOrigin& origin) {
    if (fits) return true;
    const ManualCell& where = check.where;
    // The check counts rows and columns from 0 within the table, and the origin counts from 1
    // within the sheet, so adding them gives the sheet's cell: origin row 4, column 1 and table
    // cell (2, 3) give row 6, column 4.
    const std::wstring cell = A1CellText(origin.row + static_cast<int>(where.row),
                                         origin.column + static_cast<int>(where.column));
    // For a layout misfit the message quotes the text found and then the one expected, so the cell
    // must lie inside both tables; other misfits use the reason the check wrote.
    const std::wstring why = where.layout ? Translate(L"CTW_Import_other_layout",
                                                      {check.filled.at(where.row).at(where.column),
                                                       check.expected.at(where.row).at(where.column)})
                                          : check.reason;
    return ExportReport(document, showMessages, title)
        .Fail(Translate(L"CTW_Import_cell_refused", {origin.sheet, cell, why}) + L"\n" +
              Translate(L"CTW_Import_nothing_imported"));
}

}  // namespace

std::wstring SettingsDescription(const ExcelExportSettingsArgs& args) {
    std::wstring text = args.model_ + L" - " + std::to_wstring(args.add_) + L" - ";
    // A sub address of 0 stands for none, and its separator goes with it: "model - 12 - name".
    if (args.sad_ != 0) text += std::to_wstring(args.sad_) + L" - ";
    return text + args.name_;
}

bool ExcelExportSettings(const ExportDocument& document, Node&, const InstrPars& parameters,
                         const InstrParValues& values, ExcelExportSettingsArgs args, bool showMessages) {
    // The values pass through the same selection as the parameters on the next line, so that both
    // lists describe the same rows. They are kept in a local because the manual takes their
    // address.
    const InstrParValues settableValues = JustSetManual(parameters, values);
    const UserManual table = InstrUserManual(JustSetManual(parameters), &settableValues);
    return ExportTable(document, table, InstrUserManualHeader(), args, showMessages,
                       L"Error in ExcelExportSettings()");
}

// Takes the same path as ExcelExportSettings, with JustSet as the selection and the Modbus header.
bool ExcelExportSetModbus(const ExportDocument& document, MBNd&, const InsMBPars& parameters,
                          const InsMBParValues& values, ExcelExportSettingsArgs args, bool showMessages) {
    const InsMBParValues settableValues = JustSet(parameters, values);
    const UserManual table = InsMBUserManual(JustSet(parameters), &settableValues);
    return ExportTable(document, table, InsMBUserManualHeader(), args, showMessages,
                       L"Error in ExcelExportSetModbus()");
}

bool ExcelImportSettings(const ExportDocument& document, Node&, const InstrPars& parameters,
                         InstrParValues& values, ExcelImportSettingsArgs args, bool showMessages) {
    const wchar_t* const title = L"Error in ExcelImportSettings()";
    // The null pointer asks for the manual without values: it gives the number of rows to read and
    // the texts the workbook is compared with.
    const UserManual expected = InstrUserManual(JustSetManual(parameters), nullptr);
    const UserManualRow header = InstrUserManualHeader();
    // Sized before the reading, because the worker takes its row and column counts from this
    // table.
    UserManual filled(expected.size(), UserManualRow(header.size()));
    TableOrigin origin;
    // The failure has been reported by now, and `values` has not been touched.
    if (!ImportTable(document, filled, args, showMessages, title, origin)) return false;
    ImportCheck check{expected, filled, {}, {}};
    // The full parameter list goes in, not the selection behind `expected`; IsUserManualSet tells
    // the check which parameters the rows stand for. This is the one step that is given `values`
    // to change.
    const bool fits =
        GetInstrParValues(parameters, values, expected, filled, IsUserManualSet, &check.reason, &check.where);
    return Checked(document, showMessages, title, fits, check, origin);
}

// Mirrors ExcelImportSettings; the selection JustSet used for the expected table has to agree with
// the predicate IsSet given to the check, or rows and parameters would no longer match.
bool ExcelImportSetModbus(const ExportDocument& document, MBNd&, const InsMBPars& parameters,
                          InsMBParValues& values, ExcelImportSettingsArgs args, bool showMessages) {
    const wchar_t* const title = L"Error in ExcelImportSetModbus()";
    const UserManual expected = InsMBUserManual(JustSet(parameters), nullptr);
    const UserManualRow header = InsMBUserManualHeader();
    UserManual filled(expected.size(), UserManualRow(header.size()));
    TableOrigin origin;
    if (!ImportTable(document, filled, args, showMessages, title, origin)) return false;
    ImportCheck check{expected, filled, {}, {}};
    const bool fits = GetInsMBParValues(parameters, values, expected, filled, IsSet, &check.reason, &check.where);
    return Checked(document, showMessages, title, fits, check, origin);
}

}  // namespace Dravenco
