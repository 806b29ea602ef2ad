#pragma once
// The serial-log view: the lines the serial troubleshooting writes, shown as
// a circular display, one column of text without a header. Troubleshooting
// lives as long as the view: closing it switches troubleshooting off.
#include "views/SerialCursor.h"
#include "views/TextTableView.h"

namespace Dravenco {

class SerView : public TextTableView {
public:
    SerView(wxWindow* parent, TableDocument document);
    ~SerView() override;

    wxSize ContentSize() override;
    const SerialCursor& Cursor() const { return cursor_; }

protected:
    void DrawTable(wxDC& dc) override;
    std::vector<std::pair<int, int>> PendingRowBands() override;
    void RedrawAll() override;
    void OnViewSignal(SignalAction action, int add, int sad) override;
    unsigned PrintRowCount() override;
    void DrawPageRows(wxDC& dc, int page, int linesPerPage) override;
    const std::wstring& TitleToken() const override;
    const std::wstring& PrintTitleToken() const override;

private:
    unsigned LogSize() const;
    // The log indexes from..to inclusive, index a in row a − shift.
    void DrawLines(wxDC& dc, int from, int to, int shift);

    SerialCursor cursor_;
    int maxLineWidth_ = 0;
};

}  // namespace Dravenco
