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
    const unsigned rows = HasDocument() ? ActiveNetAndSubSize(Net()) : 0;
    return {ColumnX(931) + maxStatusWidth_, ContentHeight(rows, rowPitch_)};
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
    if (doAll) ComputeMetrics(dc);
    DrawFromTo(dc, 0, static_cast<int>(NetAndSubSize(Net())), doAll);
    // After the drawing, which may have met a wider status text.
    SetContentScroll();
    SetAllValid();
}

void StsView::DrawFromTo(wxDC& dc, int from, int to, bool doAll) {
    const std::vector<NetAddSad> entries = NetAddSadList(Net());
    DRAVENCO_ASSERT(0 <= from && from <= to && to <= static_cast<int>(entries.size()),
                    L"Incorrect (from,to) in DrawFromTo(StsView::Impl* pImpl,CDC* pDC, int from, int to, bool doAll)");
    const TableStyle style = Style();
    FontSelect select(dc, &style.font, style.colour);
    if (doAll) DrawStatusHeaders(dc);
    int r = 0;
    for (int i = from; i < to; ++i) {
        const NetAddSad& entry = entries[i];
        if (!IsActive(Net(), entry)) continue;
        ++r;
        if (doAll || !IsRowValid(entry)) {
            DrawStatusRow(dc, r, MakeStatusRow(Net(), entry));
            Drawing().rows.push_back(static_cast<unsigned>(i));
        }
    }
}

void StsView::DrawStatusHeaders(wxDC& dc) {
    for (const TableColumn& column : kStatusColumns) Text(dc, ColumnX(column.x), -10, Translate(*column.header));
    Drawing().headers = true;
}

void StsView::DrawStatusRow(wxDC& dc, int r, const StatusRow& row) {
    const int y = RowY(r, rowPitch_);
    const StatusColours colours = StatusRowColours(row.link, row.alarm, Style().colour);
    Text(dc, ColumnX(20), y, row.name);
    {
        TextColorSelect colour(dc, colours.link);
        Text(dc, ColumnX(360), y, row.linkText);
    }
    {
        TextColorSelect colour(dc, colours.alarm);
        Text(dc, ColumnX(530), y, AlarmCell(row));
    }
    {
        TextColorSelect colour(dc, colours.status);
        Text(dc, ColumnX(930), y, row.status);
    }
    maxStatusWidth_ = std::max(maxStatusWidth_, TextExtent(dc, row.status).x);
}

std::vector<std::pair<int, int>> StsView::PendingRowBands() {
    std::vector<std::pair<int, int>> bands;
    int r = 0;
    for (const NetAddSad& entry : NetAddSadList(Net())) {
        if (!IsActive(Net(), entry)) continue;
        ++r;
        if (!IsRowValid(entry)) bands.emplace_back(RowY(r, rowPitch_), RowY(r, rowPitch_) + rowPitch_ + 1);
    }
    return bands;
}

unsigned StsView::PrintRowCount() { return ActiveNetAndSubSize(Net()); }

void StsView::DrawPageRows(wxDC& dc, int page, int linesPerPage) {
    const auto [first, last] = PageRows(page, linesPerPage, ActiveNetAndSubSize(Net()));
    const nmlr_t entries = ActiveNetRange(Net(), {static_cast<int>(first), static_cast<int>(last)});
    DrawFromTo(dc, entries.first, entries.second, true);
}

}  // namespace Dravenco
