/*
 * Finds the instrument a request names and turns its history into series: LoadExportSeries reads
 * the span from the document's folder and QualitySeries thins that result, both choosing between
 * node and sub-instrument through GetExported.
 */
#include "views/ExportHistory.h"

#include "comm/HistoryRead.h"
#include "network/NodeHistory.h"

namespace Dravenco {

ExportedInstrument GetExported(const ExportDocument& document, const ExcelExportArgs& args) {
    // The result refers into the document's network and must not outlive it. sad_ is looked up
    // below the node, and only with withSub_; otherwise its value is ignored.
    const Node& node = GetPresent(document.Network(), args.add_.value)->second;
    return {node, args.withSub_.value ? &GetPresent(node.CSubMBNet(), args.sad_.value)->second : nullptr};
}

LogSeries LoadExportSeries(const ExportDocument& document, const ExcelExportArgs& args) {
    const ExportedInstrument instrument = GetExported(document, args);
    if (instrument.sub)
        return LoadMBMasterLog(*instrument.sub, args.add_.value, args.sad_.value, args.from_, args.to_,
                               document.DocFolder(), true);
    return LoadMasterLog(instrument.node, args.add_.value, args.from_, args.to_, document.DocFolder(), true);
}

LogSeries QualitySeries(const ExportDocument& document, const ExcelExportArgs& args, const LogSeries& series) {
    const ExportedInstrument instrument = GetExported(document, args);
    // A sub-instrument's series holds its own model's parameters: the node's model would misread it.
    if (instrument.sub) return ThinHistory(series, HistoryParsOf(instrument.sub->NodeInsMB().GetIP()));
    return FilterLogSeries(series, instrument.node);
}

}  // namespace Dravenco
