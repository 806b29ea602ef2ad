#pragma once
// Named-range references between the R1C1 texts the exports use and the form
// Calc keeps them in ("$ExportRaw.$A$4:$G$10", "$'Daily data'.$B$2").
#include <string>

#include "platform/sheet/SheetRefs.h"

namespace Dravenco {

// The range in Calc's absolute form. The sheet text may carry the "=" of an
// R1C1 reference and Excel-style quotes; both are dropped, and the name is
// quoted the way Calc wants when it is not a plain word.
std::wstring CalcRangeText(const NamedRangeRef& range);
// The R1C1 reference ("=sheet!R1C1:R2C2") of one absolute rectangle in Calc's
// form. Anything else (relative parts, several areas, no sheet) throws
// std::invalid_argument naming the text.
std::wstring CalcRangeToR1C1(const std::wstring& calcText);
// The plain name of the range's sheet: without the "=" and the quotes.
std::wstring SheetNameOf(const NamedRangeRef& range);

}  // namespace Dravenco
