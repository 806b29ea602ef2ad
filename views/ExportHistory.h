#pragma once
// The instrument an export names and the history it writes: every readable
// parameter over the request's span, and its quality extract.
#include "comm/LogSeries.h"
#include "network/MBNd.h"
#include "network/Node.h"
#include "views/ExcelExportArgs.h"
#include "views/ExportDocument.h"

namespace Dravenco {

// The node at add_ and, with withSub_, the Modbus instrument at sad_ below it
// (null otherwise); an absent one throws "Not present address in DV::GetPresent".
struct ExportedInstrument {
    const Node& node;
    const MBNd* sub;
};
ExportedInstrument GetExported(const ExportDocument& document, const ExcelExportArgs& args);

// Read from the instrument's history file in the document's folder; a missing
// file gives the parameter names and no sample.
LogSeries LoadExportSeries(const ExportDocument& document, const ExcelExportArgs& args);
// The serial leaders and followers at the moments the first leader changed,
// by the model the series was read with (a Modbus model has no leader).
LogSeries QualitySeries(const ExportDocument& document, const ExcelExportArgs& args, const LogSeries& series);

}  // namespace Dravenco
