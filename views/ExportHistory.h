#pragma once
// The history an export writes: every readable parameter of the instrument
// over the request's span, and its quality extract.
#include "comm/LogSeries.h"
#include "views/ExcelExportArgs.h"
#include "views/ExportDocument.h"

namespace Dravenco {

// Read from the instrument's history file in the document's folder; a missing
// file gives the parameter names and no sample. An instrument that is not
// present throws.
LogSeries LoadExportSeries(const ExportDocument& document, const ExcelExportArgs& args);
// The serial leaders and followers at the moments the first leader changed,
// by the model the series was read with (a model without leaders gives none).
LogSeries QualitySeries(const ExportDocument& document, const ExcelExportArgs& args, const LogSeries& series);

}  // namespace Dravenco
