/*
 * Draws the table of active instruments on the screen and on printed pages. DrawFromTo serves
 * both: it gathers the wanted rows while reading the network, draws them afterwards and records
 * which ones were drawn. On the screen a full pass measures the font, places the columns and draws
 * headers and all rows, while later passes draw just the rows that are no longer valid. The shift
 * of the right-hand columns and the widest status text are kept between passes and set the width
 * of the content.
 */
#include "views/StsView.h"

#include <algorithm>

#include <wx/msgdlg.h>

#include "core/Assertion.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/TimeStamps.h"
#include "core/Tokens.h"
#include "ui/WxIds.h"
#include "ui/DrawText.h"
#include "ui/HostFrame.h"
#include "ui/MessageBox.h"
#include "views/TableGeometry.h"

namespace Dravenco {

StsView::StsView(wxWindow* parent, TableDocument document)
    : TextTableView(parent, std::move(document), TableKind::status) {
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CloseStatus(); }, WxId(ID_STATUS_CLOSE));
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CatchMyTest(); }, ID_CATCH_MY_TEST);
    OnInitialUpdate();
}

const std::wstring& StsView::TitleToken() const { return CTW_Status_Title; }
const std::wstring& StsView::PrintTitleToken() const { return CTW_Status; }

wxSize StsView::ContentSize() {
    const unsigned rows = HasDocument() ? ReadNet([](const InstrNet& net) { return ActiveNetAndSubSize(net); }) : 0;
    // The status column starts at 930 units and moves with afterLink_; its width is that of the
    // widest status text drawn so far. Without a document the height is that of a table with no
    // rows.
    return {ColumnX(931) + afterLink_ + maxStatusWidth_, ContentHeight(rows, rowPitch_)};
}

void StsView::CloseStatus() {
    LogActivity(L"\n" + LogTimeStamp() + L" StatusView closure menu invocation");
    // Closed, not destroyed behind the framework's back: the frame's view goes
    // with it, and the document keeps its other views.
    if (wxFrame* frame = HostFrame(this)) frame->Close(true);
}

void StsView::CatchMyTest() {
    LogActivity(L"\n" + LogTimeStamp() + L" CatchMyTest OK!!!");
    ShowMessageBox(this, L"CatchMyTest OK!!!", L"", wxOK);
}

void StsView::DrawTable(wxDC& dc) {
    if (!HasDocument()) return;
    const bool doAll = !WholeValid();
    // Comes before the drawing, which places rows and columns by these measures.
    if (doAll) ComputeMetrics(dc);
    DrawFromTo(dc, [](const InstrNet& net) { return nmlr_t(0, static_cast<int>(NetAndSubSize(net))); }, doAll);
    // After the drawing, which may have met a wider status text.
    SetContentScroll();
    SetAllValid();
}

void StsView::DrawFromTo(wxDC& dc, const std::function<nmlr_t(const InstrNet&)>& range, bool doAll) {
    struct Line {
        unsigned index;
        int r;
        StatusRow row;
    };
    std::vector<Line> lines;
    const bool inRange = ReadNet([&](const InstrNet& net) {
        const std::vector<NetAddSad> entries = NetAddSadList(net);
        // The range is worked out from the same state of the network as the list, so its indexes
        // fit the entries.
        const auto [from, to] = range(net);
        // An empty range is accepted, and `to` may equal the list's size. The verdict is passed
        // out as the result, so the assertion is raised after the reading has ended.
        if (from < 0 || from > to || to > static_cast<int>(entries.size())) return false;
        int r = 0;
        for (int i = from; i < to; ++i) {
            const NetAddSad& entry = entries[i];
            if (!IsActive(net, entry)) continue;
            // Counted before the validity test, so a row that is skipped as valid keeps its place,
            // while an inactive entry takes none: active, inactive, active gives rows 1 and 2 for
            // indexes 0 and 2. Counting starts anew at `from`, so each printed page begins at row
            // 1.
            ++r;
            if (doAll || !IsRowValid(entry)) lines.push_back({static_cast<unsigned>(i), r, MakeStatusRow(net, entry)});
        }
        return true;
    });
    DRAVENCO_ASSERT(inRange,
                    L"Incorrect (from,to) in DrawFromTo(StsView::Impl* pImpl,CDC* pDC, int from, int to, bool doAll)");
    // Declared before the font selection, which is given the address of its font, so that it is
    // destroyed after it.
    const TableStyle style = Style();
    FontSelect select(dc, &style.font, style.colour);
    if (doAll) {
        // Needs the selected font for measuring, and must precede the headers, which already use
        // the shift.
        PlaceColumns(dc);
        DrawStatusHeaders(dc);
    }
    for (const Line& line : lines) {
        DrawStatusRow(dc, line.r, line.row);
        // The index in the network's list is recorded, not the line on the screen.
        Drawing().rows.push_back(line.index);
    }
}

void StsView::PlaceColumns(wxDC& dc) {
    int widest = 0;
    for (const std::wstring& text : LinkColumnTexts()) widest = std::max(widest, TextExtent(dc, text).x);
    // The first column's left margin serves as the gap. With the link column at 540, a widest text
    // of 300 and a margin of 30, the end is 870; if the next column stands at 795, the shift is
    // 75. A widest text of 200 ends at 770 and shifts nothing.
    const int linkEnd = ColumnX(kStatusColumns[kLinkColumn].x) + widest + ColumnX(kStatusColumns[0].x);
    afterLink_ = std::max(0, linkEnd - ColumnX(kStatusColumns[kLinkColumn + 1].x));
}

int StsView::StatusColumnX(size_t column) const {
    return ColumnX(kStatusColumns[column].x) + (column > kLinkColumn ? afterLink_ : 0);
}

void StsView::DrawStatusHeaders(wxDC& dc) {
    // The height -10 is what RowY gives for row 0.
    for (size_t c = 0; c < kStatusColumns.size(); ++c)
        Text(dc, StatusColumnX(c), -10, Translate(*kStatusColumns[c].header));
    Drawing().headers = true;
}

void StsView::DrawStatusRow(wxDC& dc, int r, const StatusRow& row) {
    const int y = RowY(r, rowPitch_);
    const StatusColours colours = StatusRowColours(row.link, row.alarm, Style().colour);
    Text(dc, StatusColumnX(0), y, row.name);
    {
        TextColorSelect colour(dc, colours.link);
        Text(dc, StatusColumnX(1), y, row.linkText);
    }
    {
        TextColorSelect colour(dc, colours.alarm);
        Text(dc, StatusColumnX(2), y, AlarmCell(row));
    }
    {
        TextColorSelect colour(dc, colours.status);
        Text(dc, StatusColumnX(3), y, row.status);
    }
    // Grows but does not shrink, so a shorter status leaves the content width alone.
    maxStatusWidth_ = std::max(maxStatusWidth_, TextExtent(dc, row.status).x);
}

std::vector<std::pair<int, int>> StsView::PendingRowBands() {
    return ReadNet([this](const InstrNet& net) {
        std::vector<std::pair<int, int>> bands;
        int r = 0;
        for (const NetAddSad& entry : NetAddSadList(net)) {
            if (!IsActive(net, entry)) continue;
            // The same counting as in DrawFromTo, so that the bands fall on the drawn rows.
            ++r;
            // The pitch is negative. With -50, row 2 reaches from -110 to -159, one unit short of
            // row 3 at -160.
            if (!IsRowValid(entry)) bands.emplace_back(RowY(r, rowPitch_), RowY(r, rowPitch_) + rowPitch_ + 1);
        }
        return bands;
    });
}

unsigned StsView::PrintRowCount() {
    return ReadNet([](const InstrNet& net) { return ActiveNetAndSubSize(net); });
}

void StsView::DrawPageRows(wxDC& dc, int page, int linesPerPage) {
    DrawFromTo(
        dc,
        [page, linesPerPage](const InstrNet& net) {
            // PageRows counts active rows, whereas DrawFromTo wants positions in the whole list,
            // hence the conversion by ActiveNetRange. Page 2 with 40 lines and 100 active rows
            // gives active rows 40 to 80, the end excluded.
            const auto [first, last] = PageRows(page, linesPerPage, ActiveNetAndSubSize(net));
            return ActiveNetRange(net, {static_cast<int>(first), static_cast<int>(last)});
        },
        true);
}

}  // namespace Dravenco
