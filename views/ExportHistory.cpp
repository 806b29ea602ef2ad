#include "views/ExportHistory.h"

#include "comm/HistoryFiles.h"
#include "comm/HistoryRead.h"

namespace Dravenco {
namespace {

ExportedInstrument Exported(const ExportDocument& document, const ExcelExportArgs& args) {
    return args.withSub_.value ? document.GetPresent(args.add_.value, args.sad_.value)
                               : document.GetPresent(args.add_.value);
}

}  // namespace

LogSeries LoadExportSeries(const ExportDocument& document, const ExcelExportArgs& args) {
    const ExportedInstrument instrument = Exported(document, args);
    if (const auto* modbus = std::get_if<ModbusInstrumentModel>(&instrument.model))
        return LoadMBMasterLog(modbus->pars, modbus->plotOptions, args.add_.value, args.sad_.value, args.from_,
                               args.to_, document.DocFolder(), true);
    const auto& older = std::get<OlderInstrumentModel>(instrument.model);
    return LoadMasterLog(older.pars, older.plotOptions, args.add_.value, args.from_, args.to_, document.DocFolder(),
                         true);
}

LogSeries QualitySeries(const ExportDocument& document, const ExcelExportArgs& args, const LogSeries& series) {
    const ExportedInstrument instrument = Exported(document, args);
    return std::visit([&](const auto& model) { return ThinHistory(series, HistoryParsOf(model.pars)); },
                      instrument.model);
}

}  // namespace Dravenco
