#pragma once
// What the exports through LibreOffice share: starting our own instance,
// opening the target workbook, and pointing a name at a new range.
#include <memory>
#include <string>

#include "platform/sheet/uno/CalcBook.h"
#include "platform/sheet/uno/CalcOffice.h"
#include "views/ExportReport.h"

namespace Dravenco {

// Null once the report has said why there is none.
std::unique_ptr<CalcOffice> StartExportOffice(const ExportReport& report);

// A copy of the template at the target, or a new workbook saved there; null
// once the report has said why not. Throws BadAutoWrap as the instance does.
std::unique_ptr<CalcBook> OpenExportTarget(CalcOffice& office, const std::wstring& templatePath,
                                           const std::wstring& target, const ExportReport& report);

// Points the name at the range, defining it when it is new.
void RedirectName(CalcBook& book, const std::wstring& name, const NamedRangeRef& range, bool defined);

}  // namespace Dravenco
