#include "app/RecentFiles.h"

#include <wx/menu.h>

#include "app/CommandIds.h"

namespace Dravenco {
namespace {

void MoveExitToTheEnd(wxMenu& menu) {
    wxMenuItem* exit = menu.FindChildItem(Cmd::WxId(Cmd::AppExit));
    const size_t count = menu.GetMenuItemCount();
    if (!exit || menu.FindItemByPosition(count - 1) == exit) return;
    size_t position = 0;
    while (menu.FindItemByPosition(position) != exit) ++position;
    wxMenuItem* separator = position > 0 ? menu.FindItemByPosition(position - 1) : nullptr;
    if (separator && separator->IsSeparator()) menu.Append(menu.Remove(separator));
    menu.Append(menu.Remove(exit));
}

}  // namespace

void RecentFiles::KeepExitLast() {
    for (wxList::compatibility_iterator node = GetMenus().GetFirst(); node; node = node->GetNext())
        MoveExitToTheEnd(*static_cast<wxMenu*>(node->GetData()));
}

void RecentFiles::AddFileToHistory(const wxString& file) {
    wxFileHistory::AddFileToHistory(file);
    KeepExitLast();
}

void RecentFiles::RemoveFileFromHistory(size_t i) {
    wxFileHistory::RemoveFileFromHistory(i);
    KeepExitLast();
}

void RecentFiles::AddFilesToMenu() {
    wxFileHistory::AddFilesToMenu();
    KeepExitLast();
}

// The toolkit names the files of a menu it fills by their full paths, and
// those of the menus it already holds by the shorter names it gives them
// after a change: every File menu shows the shorter names.
void RecentFiles::AddFilesToMenu(wxMenu* menu) {
    wxFileHistory::AddFilesToMenu(menu);
    const wxFileHistoryMenuPathStyle style = GetMenuPathStyle();
    SetMenuPathStyle(style == wxFH_PATH_SHOW_NEVER ? wxFH_PATH_SHOW_ALWAYS : wxFH_PATH_SHOW_NEVER);
    SetMenuPathStyle(style);
    if (menu) MoveExitToTheEnd(*menu);
}

}  // namespace Dravenco
