#pragma once
// The options view: every instrument, active or not, with its periodic tasks,
// their next due times, its link alarm and its copy links.
#include "views/OptionRows.h"
#include "views/TextTableView.h"

namespace Dravenco {

class OptView : public TextTableView {
public:
    // `asDHMS` reads the document's time format when a row is drawn.
    OptView(wxWindow* parent, TableDocument document, std::function<bool()> asDHMS);

    wxSize ContentSize() override;

protected:
    void DrawTable(wxDC& dc) override;
    std::vector<std::pair<int, int>> PendingRowBands() override;
    unsigned PrintRowCount() override;
    int LineDivisor() override;
    void DrawPageRows(wxDC& dc, int page, int linesPerPage) override;
    const std::wstring& TitleToken() const override;
    const std::wstring& PrintTitleToken() const override;

private:
    // The entries [from, to) of the network's list that `range` gives, taken
    // with their rows under one hold of the network's lock, then drawn.
    void DrawFromTo(wxDC& dc, const std::function<nmlr_t(const InstrNet&)>& range, bool doAll);
    void DrawOptionHeaders(wxDC& dc);
    void DrawOptionRow(wxDC& dc, int r, const OptionRow& row);

    std::function<bool()> asDHMS_;
};

}  // namespace Dravenco
