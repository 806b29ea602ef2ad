/*
 * Shows the serial log as a ring of rows: new lines overwrite old rows in place, so the view need
 * not move what is already drawn. Signals advance cursor_, which tells the rows still to be
 * painted, and invalidate the view. DrawTable then maps those rows back to log lines and reports
 * them drawn. Printing ignores the cursor and lists the log in order from the top of each page.
 */
#include "views/SerView.h"

#include <algorithm>

#include "document/DviDocIStd.h"
#include "core/Tokens.h"
#include "ui/DrawText.h"
#include "network/InstrNetOpt.h"
#include "views/TableGeometry.h"

namespace Dravenco {

SerView::SerView(wxWindow* parent, TableDocument document)
    : TextTableView(parent, std::move(document), TableKind::serial) {
    OnInitialUpdate();
    cursor_.Update(SerialCursor::opened, LogSize());
}

SerView::~SerView() {
    if (HasDocument()) TroubleshootSCommSet(*Document().PINO(), false);
}

const std::wstring& SerView::TitleToken() const { return CTW_Serial_Line_Troubleshooting_Title; }
const std::wstring& SerView::PrintTitleToken() const { return CTW_Serial_Line_Troubleshooting; }

unsigned SerView::LogSize() const { return HasDocument() ? Document().SrLogSize() : 0; }

wxSize SerView::ContentSize() { return {ColumnX(930) + maxLineWidth_, ContentHeight(LogSize(), rowPitch_)}; }

void SerView::OnViewSignal(SignalAction action, int, int) {
    switch (action) {
        case SignalAction::wholeView:
            ComputeMetricsOnClient();
            cursor_.Update(SerialCursor::everything, LogSize());
            InvalidateWhole();
            break;
        case SignalAction::logLine:
            cursor_.Update(SerialCursor::grown, LogSize());
            InvalidateMarker();
            break;
        case SignalAction::logDropped:
            cursor_.Update(SerialCursor::dropped, LogSize());
            InvalidateMarker();
            break;
        default: break;
    }
}

void SerView::RedrawAll() { cursor_.Update(SerialCursor::everything, LogSize()); }

std::vector<std::pair<int, int>> SerView::PendingRowBands() {
    std::vector<std::pair<int, int>> bands;
    // Both row numbers are inclusive. At a pitch of -40, rows 2 to 3 give the band from -90 to
    // -169, one unit short of row 4.
    for (const auto& [first, last] : cursor_.PendingRows(LogSize()))
        bands.emplace_back(static_cast<int>(first) * rowPitch_ - 10, static_cast<int>(last + 1) * rowPitch_ - 9);
    return bands;
}

void SerView::DrawTable(wxDC& dc) {
    const int size = static_cast<int>(LogSize());
    if (size == 0) return;
    const int start = static_cast<int>(cursor_.start_), head = static_cast<int>(cursor_.head_);
    const int shift = size - 1 - head;
    if (start <= head) {
        DrawLines(dc, start + shift, head + shift, shift);
    } else {
        DrawLines(dc, shift, head + shift, shift);
        const int shift2 = shift - size;
        DrawLines(dc, start + shift2, size - 1 + shift2, shift2);
    }
    // Comes after the drawing, which still needs the old start_ and head_. The scroll size is set
    // last because DrawLines may have raised maxLineWidth_, on which ContentSize depends.
    cursor_.Update(SerialCursor::drawn, static_cast<unsigned>(size));
    SetContentScroll();
}

void SerView::DrawLines(wxDC& dc, int from, int to, int shift) {
    const TableStyle style = Style();
    FontSelect select(dc, &style.font, style.colour);
    for (int a = from; a <= to; ++a) {
        const std::wstring line = Document().SrLogAt(static_cast<unsigned>(a));
        Text(dc, ColumnX(20), (a - shift) * rowPitch_ - 10, line);
        Drawing().rows.push_back(static_cast<unsigned>(a - shift));
        maxLineWidth_ = std::max(maxLineWidth_, TextExtent(dc, line).x);
    }
}

unsigned SerView::PrintRowCount() { return LogSize(); }

void SerView::DrawPageRows(wxDC& dc, int page, int linesPerPage) {
    const auto [first, last] = PageRows(page, linesPerPage, LogSize());
    if (first < last) DrawLines(dc, static_cast<int>(first), static_cast<int>(last) - 1, static_cast<int>(first));
}

}  // namespace Dravenco
