/*
 * Fail passes its text through Warn, and Warn through FailUnforeseen, so a text is already in the
 * error log when the message box, if any, opens.
 */
#include "views/ExportReport.h"

#include "core/LogStreams.h"
#include "core/TimeStamps.h"

namespace Dravenco {

bool ExportReport::Fail(const std::wstring& text) const {
    Warn(text);
    return false;
}

void ExportReport::Warn(const std::wstring& text) const {
    FailUnforeseen(text);
    if (showMessages_) document_.MessageBox(text, L"Error", ExportDocument::errorBoxFlags);
}

bool ExportReport::FailUnforeseen(const std::wstring& text) const {
    LogError(LogTimeStamp() + L" - " + title_ + L"\n" + LogTimeStamp() + L" - " + text + L"\n");
    return false;
}

}  // namespace Dravenco
