#pragma once
// What a sheet of exported readings holds, whichever way it is written: the
// title and description rows, the header, and one row per sample with its
// number, time, serial date and date text before the parameters' values.
#include <ctime>
#include <string>
#include <vector>

#include "comm/LogSeries.h"
#include "platform/sheet/SheetRefs.h"
#include "platform/sheet/SheetVariant.h"
#include "views/ExcelExportArgs.h"
#include "views/ExportDocument.h"

namespace Dravenco {

// The sheets and names of the two kinds of series.
struct SeriesSheetNames {
    const wchar_t* sheet;
    const wchar_t* dataName;
    const wchar_t* headerName;
};
inline constexpr SeriesSheetNames rawSheetNames{L"ExportRaw", L"RangeRaw", L"RangeRawH"};
inline constexpr SeriesSheetNames qualitySheetNames{L"ExportSer", L"RangeSer", L"RangeSerH"};

// The old format's last row and column: the data never go beyond them.
inline constexpr int lastSheetRow = 65535;
inline constexpr int lastSheetColumn = 255;
inline constexpr int fixedSeriesColumns = 4;

// A data block whose top-left cell is there leaves a row above it for the
// header and room for the fixed columns.
bool DataBlockFits(const NamedRangeRef& data);

// Days since 1899-12-30 00:00 of the local date and time of the instant, with
// the daylight-saving rule in force at that instant.
double ExcelSerialDate(time_t time);

// "Ref", "C time", "ISO" and the text of CTW_Gr_Time.
std::vector<std::wstring> SeriesHeaderFixed();
// Application name, " - ", the document version text, " - ", the time now.
std::wstring ExportTitleText();
// "7 - Cold room 1 from <date> to <date>", "7 - 3 - Meter from ..." for a sub-instrument.
std::wstring SeriesDescription(const ExportDocument& document, const ExcelExportArgs& args);
// The same pieces one by one: address, [sub address,] name, from text, to text.
std::vector<std::wstring> SeriesDescriptionParts(const ExportDocument& document, const ExcelExportArgs& args);

struct SampleStamp {
    int row;            // sample index + 1
    time_t time;        // from_ + the sample's relative time
    double serialDate;  // ExcelSerialDate(time)
    std::wstring text;  // DocDateText(time)
};
SampleStamp SampleStampOf(const ExportDocument& document, const ExcelExportArgs& args, const LogSeries& series,
                          size_t sample);

// The header row: the fixed texts, then the parameter names, cut to `columns`.
VariantMatrix SeriesHeaderMatrix(const LogSeries& series, int columns);
// The first `rows` samples in `columns` columns: number, time, serial date,
// date text, then the values of the parameters that fit.
VariantMatrix SeriesDataMatrix(const ExportDocument& document, const ExcelExportArgs& args, const LogSeries& series,
                               int rows, int columns);

}  // namespace Dravenco
