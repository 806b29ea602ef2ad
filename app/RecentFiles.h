#pragma once
// The recent-file list of the File menus, in its place: after the commands
// and before the separator and Exit. The toolkit's list appends its entries
// at the end of a menu; after each change, Exit and its separator are moved
// back behind them.
#include <wx/filehistory.h>

namespace Dravenco {

class RecentFiles final : public wxFileHistory {
public:
    RecentFiles(size_t maxFiles, wxWindowID firstId) : wxFileHistory(maxFiles, firstId) {}

    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t i) override;
    void AddFilesToMenu() override;
    void AddFilesToMenu(wxMenu* menu) override;

private:
    void KeepExitLast();
};

}  // namespace Dravenco
