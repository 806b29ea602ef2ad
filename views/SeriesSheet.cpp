/*
 * Builds the contents of a readings sheet in memory: the title and description texts, the header
 * row and the matrix of samples. SampleStampOf turns one sample into its number, instant, serial
 * date and text, and SeriesDataMatrix calls it for each row and puts the readings behind the fixed
 * columns. SeriesHeaderMatrix uses the same column offset, so that names and values line up.
 */
#include "views/SeriesSheet.h"

#include "core/ConstDisplay.h"
#include "core/Dictionary.h"
#include "core/TimeStamps.h"
#include "views/ExportHistory.h"

namespace Dravenco {
namespace {

constexpr double serialOf1970 = 25569;  // 1970-01-01 counted from 1899-12-30
constexpr double secondsPerDay = 86400;

}  // namespace

bool DataBlockFits(const NamedRangeRef& data) {
    // With 255 columns and four fixed ones, column 252 is the last that fits, as the fixed columns
    // then take 252 to 255. Row 1 is refused because the header needs the row above the data.
    return data.firstRow >= 2 && data.firstRow <= lastSheetRow && data.firstCol >= 1 &&
           data.firstCol <= lastSheetColumn - fixedSeriesColumns + 1;
}

double ExcelSerialDate(time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    // Adding the zone's offset before the division turns the instant into local clock time. At
    // UTC+1, time 0 gives 3600 / 86400 + 25569, about 25569.0417, which is 01:00 on 1970-01-01.
    return static_cast<double>(time + local.tm_gmtoff) / secondsPerDay + serialOf1970;
}

std::vector<std::wstring> SeriesHeaderFixed() { return {L"Ref", L"C time", L"ISO", Translate(L"CTW_Gr_Time")}; }

std::wstring ExportTitleText() {
    return Translate(L"CTW_Application_Name") + L" - " + VersionLine() + L" - " + IsoTimeStamp();
}

std::vector<std::wstring> SeriesDescriptionParts(const ExportDocument& document, const ExcelExportArgs& args) {
    const ExportedInstrument instrument = GetExported(document, args);
    std::vector<std::wstring> parts{std::to_wstring(args.add_.value)};
    if (instrument.sub) {
        parts.push_back(std::to_wstring(args.sad_.value));
        parts.push_back(instrument.sub->NOpt().nm_.value);
    } else {
        parts.push_back(instrument.node.NOpt().nm_.value);
    }
    parts.push_back(document.DocDateText(args.from_));
    parts.push_back(document.DocDateText(args.to_));
    return parts;
}

std::wstring SeriesDescription(const ExportDocument& document, const ExcelExportArgs& args) {
    const auto parts = SeriesDescriptionParts(document, args);
    std::wstring text;
    // The last two parts are the dates, whether there are four parts or five, so the loop stops
    // before them and they are taken from the end.
    for (size_t i = 0; i + 2 < parts.size(); ++i) text += (i ? L" - " : L"") + parts[i];
    return text + L" " + Translate(L"CTW_Gr_from") + L" " + parts[parts.size() - 2] + L" " + Translate(L"CTW_Gr_to") +
           L" " + parts.back();
}

SampleStamp SampleStampOf(const ExportDocument& document, const ExcelExportArgs& args, const LogSeries& series,
                          size_t sample) {
    const time_t time = time_t{args.from_} + series.times.at(sample);
    return {static_cast<int>(sample) + 1, time, ExcelSerialDate(time), document.DocDateText(time)};
}

VariantMatrix SeriesHeaderMatrix(const LogSeries& series, int columns) {
    VariantMatrix header = MakeVariantMatrix(1, columns);
    const auto fixed = SeriesHeaderFixed();
    // columns must be at least fixedSeriesColumns: these texts are put without a check against it.
    for (int j = 0; j < fixedSeriesColumns; ++j) MatrixPut(header, 0, j, VariantFromText(fixed[j]));
    for (int j = fixedSeriesColumns; j < columns && j - fixedSeriesColumns < int(series.options.size()); ++j)
        MatrixPut(header, 0, j, VariantFromText(series.options[j - fixedSeriesColumns].pltTextOpt_));
    return header;
}

VariantMatrix SeriesDataMatrix(const ExportDocument& document, const ExcelExportArgs& args, const LogSeries& series,
                               int rows, int columns) {
    VariantMatrix data = MakeVariantMatrix(rows, columns);
    for (int k = 0; k < rows; ++k) {
        const SampleStamp stamp = SampleStampOf(document, args, series, k);
        MatrixPut(data, k, 0, VariantFromInt(stamp.row));
        MatrixPut(data, k, 1, VariantFromDouble(static_cast<double>(stamp.time)));
        MatrixPut(data, k, 2, VariantFromDouble(stamp.serialDate));
        MatrixPut(data, k, 3, VariantFromText(stamp.text));
        // Parameters beyond the width are left out: with 6 columns only the first two are written.
        // rows must not exceed the number of samples, as at() throws for a missing time or value.
        for (int j = 0; j < columns - fixedSeriesColumns && j < int(series.values.size()); ++j)
            MatrixPut(data, k, fixedSeriesColumns + j, VariantFromDouble(series.values[j].at(k)));
    }
    return data;
}

}  // namespace Dravenco
