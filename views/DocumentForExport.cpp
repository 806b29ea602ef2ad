/*
 * Answers the exports' questions from the open document: folder, date format and message boxes are
 * passed through at each call, while the network is copied once and that copy is served from then
 * on.
 */
#include "views/DocumentForExport.h"

#include "core/UserPrompts.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "network/FoundAgain.h"
#include "network/InstrNetOpt.h"
#include "platform/process/ShellFiles.h"
#include "views/OptionRows.h"

namespace Dravenco {

namespace {

constexpr unsigned kIconHand = 0x10;

}  // namespace

std::wstring DocumentForExport::DocFolder() const { return Dravenco::DocFolder(document_); }

std::wstring DocumentForExport::DocDateText(time_t time) const {
    return DateText(time, document_.RDviDocF().GetPIGph().gO.dteFmt_.Ref().text);
}

// network_ is filled once, so references into the copy stay valid as long as this object lives.
const InstrNet& DocumentForExport::Network() const {
    if (!network_) network_ = CopyOfNet(*document_.PINOC());
    return *network_;
}

// Flags other than the hand bit are dropped: 0x10010 & 0x10 is nonzero, hence the stop sign.
void DocumentForExport::MessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags) const {
    Prompts().MessageBox(text, caption, flags & kIconHand ? BoxIcon::stop : BoxIcon::none);
}

bool DocumentForExport::OpenWithShell(const std::wstring& path) const { return Dravenco::OpenWithShell(path); }

}  // namespace Dravenco
