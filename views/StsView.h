#pragma once
// The status view: every active instrument with its link state, its alarm
// and its status line, coloured by link and alarm.
#include <functional>

#include "views/StatusRows.h"
#include "views/TextTableView.h"

namespace Dravenco {

inline constexpr int ID_STATUS_CLOSE = 32804;
inline constexpr int ID_CATCH_MY_TEST = 134;

class StsView : public TextTableView {
public:
    StsView(wxWindow* parent, TableDocument document);

    wxSize ContentSize() override;
    // Command 32804: logged, then the frame goes without being asked.
    void CloseStatus();
    // Command 134, which no menu carries: proves that commands reach the view.
    void CatchMyTest();
    // Where a column of kStatusColumns starts, in tenths of a millimetre.
    int StatusColumnX(size_t column) const;

protected:
    void DrawTable(wxDC& dc) override;
    std::vector<std::pair<int, int>> PendingRowBands() override;
    unsigned PrintRowCount() override;
    void DrawPageRows(wxDC& dc, int page, int linesPerPage) override;
    const std::wstring& TitleToken() const override;
    const std::wstring& PrintTitleToken() const override;

private:
    // The entries [from, to) of the network's list that `range` gives, taken
    // with their rows under one hold of the network's lock, then drawn.
    void DrawFromTo(wxDC& dc, const std::function<nmlr_t(const InstrNet&)>& range, bool doAll);
    // The columns after the link column move right as far as the link texts
    // of every language need (the table's margin apart from the next column).
    void PlaceColumns(wxDC& dc);
    void DrawStatusHeaders(wxDC& dc);
    void DrawStatusRow(wxDC& dc, int r, const StatusRow& row);

    int maxStatusWidth_ = 0;
    int afterLink_ = 0;
};

}  // namespace Dravenco
