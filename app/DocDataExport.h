#pragma once
// The readings export over the open document: what the export needs of it,
// and the export run with its failure's reason kept for the operator.
#include <optional>
#include <string>

#include "views/ExcelExportArgs.h"

namespace Dravenco {

class DviDocIStd;

// None on success. The export's own messages (its warnings and the reason
// of a failure it knows) are shown as they come, and such a failure answers
// an empty reason; a failure that showed nothing answers where to look.
std::optional<std::wstring> RunDataExport(DviDocIStd& document, const ExcelExportArgs& args);

}  // namespace Dravenco
