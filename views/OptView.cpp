#include "views/OptView.h"

#include <cstdlib>

#include "core/Assertion.h"
#include "core/Dictionary.h"
#include "core/Tokens.h"
#include "ui/DrawText.h"
#include "views/TableGeometry.h"

namespace Dravenco {

OptView::OptView(wxWindow* parent, TableDocument document, std::function<bool()> asDHMS)
    : TextTableView(parent, std::move(document), TableKind::options), asDHMS_(std::move(asDHMS)) {
    OnInitialUpdate();
}

const std::wstring& OptView::TitleToken() const { return CTW_Options_Title; }
const std::wstring& OptView::PrintTitleToken() const { return CTW_Options; }

wxSize OptView::ContentSize() {
    const unsigned rows = HasDocument() ? NetAndSubSize(Net()) : 0;
    return {ColumnX(kOptionsWidth), ContentHeight(rows, rowPitch_)};
}

void OptView::DrawTable(wxDC& dc) {
    if (!HasDocument()) return;
    const bool doAll = !WholeValid();
    if (doAll) ComputeMetrics(dc);
    SetContentScroll();
    DrawFromTo(dc, 0, static_cast<int>(NetAndSubSize(Net())), doAll);
    SetAllValid();
}

void OptView::DrawFromTo(wxDC& dc, int from, int to, bool doAll) {
    const std::vector<NetAddSad> entries = NetAddSadList(Net());
    DRAVENCO_ASSERT(0 <= from && from <= to && to <= static_cast<int>(entries.size()),
                    L"Incorrect (from,to) in DrawFromTo(OptView::Impl* pImpl,CDC* pDC, int from, int to, bool doAll)");
    const TableStyle style = Style();
    FontSelect select(dc, &style.font, style.colour);
    if (doAll) DrawOptionHeaders(dc);
    const bool asDHMS = asDHMS_();
    for (int i = from; i < to; ++i) {
        if (!doAll && IsRowValid(entries[i])) continue;
        DrawOptionRow(dc, i - from + 1, MakeOptionRow(Net(), entries[i], asDHMS));
        Drawing().rows.push_back(static_cast<unsigned>(i));
    }
}

void OptView::DrawOptionHeaders(wxDC& dc) {
    for (const TableColumn& column : kOptionColumns)
        if (column.header) Text(dc, ColumnX(column.x), -10, Translate(*column.header));
    Drawing().headers = true;
}

void OptView::DrawOptionRow(wxDC& dc, int r, const OptionRow& row) {
    const std::vector<std::wstring> cells = OptionCells(row, Doc().dateFormat());
    for (size_t c = 0; c < cells.size(); ++c) Text(dc, ColumnX(kOptionColumns[c].x), RowY(r, rowPitch_), cells[c]);
}

std::vector<std::pair<int, int>> OptView::PendingRowBands() {
    std::vector<std::pair<int, int>> bands;
    int r = 0;
    for (const NetAddSad& entry : NetAddSadList(Net())) {
        ++r;
        if (!IsRowValid(entry)) bands.emplace_back(RowY(r, rowPitch_), RowY(r, rowPitch_) + rowPitch_ + 1);
    }
    return bands;
}

unsigned OptView::PrintRowCount() { return NetAndSubSize(Net()); }

int OptView::LineDivisor() { return std::abs(rowPitch_); }

void OptView::DrawPageRows(wxDC& dc, int page, int linesPerPage) {
    const auto [first, last] = PageRows(page, linesPerPage, NetAndSubSize(Net()));
    DrawFromTo(dc, static_cast<int>(first), static_cast<int>(last), true);
}

}  // namespace Dravenco
