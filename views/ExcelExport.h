#pragma once
// The readings export: the history of one instrument over a span into the
// sheets "ExportRaw" (raw readings) and "ExportSer" (quality data) of a
// workbook, either through the spreadsheet application, filling the named
// ranges of a template, or written directly by our file kit in a fixed layout.
#include "comm/LogSeries.h"
#include "platform/sheet/uno/CalcBook.h"
#include "platform/sheet/XlsBook.h"
#include "views/ExcelExportArgs.h"
#include "views/ExportDocument.h"
#include "views/ExportReport.h"
#include "views/SeriesSheet.h"

namespace Dravenco {

// One of the two ways below as useExcel_ says. Every failure is logged (and
// shown when showMessages) and answers false; the workbook is then closed
// unsaved and no spreadsheet application of ours is left running.
bool ExcelExport(const ExportDocument& document, ExcelExportArgs args, bool showMessages);

bool ExcelExportAuto(const ExportDocument& document, ExcelExportArgs args, bool showMessages);
bool ExcelExportKit(const ExportDocument& document, ExcelExportArgs args, bool showMessages);

// The series goes where the template's data name says (row 4, column 1 of the
// sheet when there is no such name), its header in the row above; both names
// are redirected to the new extent after their old contents are emptied. A
// data name that leaves no room for the header row or the four fixed columns
// is refused through the report before anything changes.
bool WriteSeriesAuto(const ExportDocument& document, const LogSeries& series, const ExcelExportArgs& args,
                     CalcBook& book, const SeriesSheetNames& names, const ExportReport& report);
bool WriteRawAuto(const ExportDocument& document, const LogSeries& series, const ExcelExportArgs& args,
                  CalcBook& book, const ExportReport& report);
bool WriteQualityAuto(const ExportDocument& document, const LogSeries& series, const ExcelExportArgs& args,
                      CalcBook& book, const ExportReport& report);

// Title in row 1, description in row 2, a bold header in row 3, samples from row 4.
bool WriteSeriesKit(const ExportDocument& document, const LogSeries& series, const ExcelExportArgs& args,
                    XlsBook& book, const std::wstring& sheet);
bool WriteRawKit(const ExportDocument& document, const LogSeries& series, const ExcelExportArgs& args,
                 XlsBook& book);
bool WriteQualityKit(const ExportDocument& document, const LogSeries& series, const ExcelExportArgs& args,
                     XlsBook& book);

}  // namespace Dravenco
