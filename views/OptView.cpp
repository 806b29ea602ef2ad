/*
 * Draws the options table on screen and on paper through one path, DrawFromTo, which is told the
 * range of entries and whether to draw them all. On screen, DrawTable redraws just the rows not
 * yet valid, unless the whole view is invalid; then it also recomputes the metrics and draws the
 * headers. Validity is set after drawing, because DrawFromTo reads it to choose its rows. Printing
 * asks for all rows of a page and does not mark the view valid.
 */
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
    // Called from this body because the object is an OptView by now and asDHMS_ is set, so virtual
    // calls made from here reach the overrides below.
    OnInitialUpdate();
}

const std::wstring& OptView::TitleToken() const { return CTW_Options_Title; }
const std::wstring& OptView::PrintTitleToken() const { return CTW_Options; }

wxSize OptView::ContentSize() {
    const unsigned rows = HasDocument() ? ReadNet([](const InstrNet& net) { return NetAndSubSize(net); }) : 0;
    return {ColumnX(kOptionsWidth), ContentHeight(rows, rowPitch_)};
}

void OptView::DrawTable(wxDC& dc) {
    if (!HasDocument()) return;
    const bool doAll = !WholeValid();
    if (doAll) ComputeMetrics(dc);
    SetContentScroll();
    DrawFromTo(dc, [](const InstrNet& net) { return nmlr_t(0, static_cast<int>(NetAndSubSize(net))); }, doAll);
    SetAllValid();
}

void OptView::DrawFromTo(wxDC& dc, const std::function<nmlr_t(const InstrNet&)>& range, bool doAll) {
    struct Line {
        unsigned index;
        int r;
        OptionRow row;
    };
    std::vector<Line> lines;
    // Asked before ReadNet, so that the callback does not run while the network's lock is held.
    const bool asDHMS = asDHMS_();
    const bool inRange = ReadNet([&](const InstrNet& net) {
        const std::vector<NetAddSad> entries = NetAddSadList(net);
        const auto [from, to] = range(net);
        // The end is exclusive and may equal the list's size. An empty range passes, so a network
        // without instruments draws no rows and does not fail the check.
        if (from < 0 || from > to || to > static_cast<int>(entries.size())) return false;
        // The row number restarts at 1 with the range while the index stays that of the list: in a
        // range from 40, entry 42 is drawn at row 3 and noted as 42.
        for (int i = from; i < to; ++i)
            if (doAll || !IsRowValid(entries[i]))
                lines.push_back({static_cast<unsigned>(i), i - from + 1, MakeOptionRow(net, entries[i], asDHMS)});
        return true;
    });
    DRAVENCO_ASSERT(inRange,
                    L"Incorrect (from,to) in DrawFromTo(OptView::Impl* pImpl,CDC* pDC, int from, int to, bool doAll)");
    const TableStyle style = Style();
    FontSelect select(dc, &style.font, style.colour);
    if (doAll) DrawOptionHeaders(dc);
    for (const Line& line : lines) {
        DrawOptionRow(dc, line.r, line.row);
        Drawing().rows.push_back(line.index);
    }
}

void OptView::DrawOptionHeaders(wxDC& dc) {
    // A column without a header stands under the heading to its left: the last two share the one
    // at 4130.
    for (const TableColumn& column : kOptionColumns)
        if (column.header) Text(dc, ColumnX(column.x), -10, Translate(*column.header));
    Drawing().headers = true;
}

void OptView::DrawOptionRow(wxDC& dc, int r, const OptionRow& row) {
    const std::vector<std::wstring> cells = OptionCells(row, Doc().dateFormat());
    for (size_t c = 0; c < cells.size(); ++c) Text(dc, ColumnX(kOptionColumns[c].x), RowY(r, rowPitch_), cells[c]);
}

std::vector<std::pair<int, int>> OptView::PendingRowBands() {
    return ReadNet([this](const InstrNet& net) {
        std::vector<std::pair<int, int>> bands;
        int r = 0;
        for (const NetAddSad& entry : NetAddSadList(net)) {
            // Valid rows are counted too, so that r is the place DrawTable gives the same entry.
            ++r;
            if (!IsRowValid(entry)) bands.emplace_back(RowY(r, rowPitch_), RowY(r, rowPitch_) + rowPitch_ + 1);
        }
        return bands;
    });
}

unsigned OptView::PrintRowCount() {
    return ReadNet([](const InstrNet& net) { return NetAndSubSize(net); });
}

int OptView::LineDivisor() { return std::abs(rowPitch_); }

void OptView::DrawPageRows(wxDC& dc, int page, int linesPerPage) {
    DrawFromTo(
        dc,
        [page, linesPerPage](const InstrNet& net) {
            const auto [first, last] = PageRows(page, linesPerPage, NetAndSubSize(net));
            return nmlr_t(static_cast<int>(first), static_cast<int>(last));
        },
        true);
}

}  // namespace Dravenco
