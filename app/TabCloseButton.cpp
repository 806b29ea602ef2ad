#include "app/TabCloseButton.h"

#include <gtk/gtk.h>

namespace Dravenco {
namespace {

// The button lives in the tab, which goes with the frame's page: it never
// outlasts the frame it closes. The close runs once the click is over.
void OnCloseClicked(GtkButton*, gpointer frame) {
    auto* child = static_cast<wxMDIChildFrame*>(frame);
    child->CallAfter([child] { child->Close(); });
}

GtkWidget* CloseButton() {
    GtkWidget* button = gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), "window-close-symbolic")
                            ? gtk_button_new_from_icon_name("window-close-symbolic", GTK_ICON_SIZE_MENU)
                            : gtk_button_new_with_label("\xC3\x97");  // a multiplication sign where no icon is
    gtk_button_set_relief(GTK_BUTTON(button), GTK_RELIEF_NONE);
    gtk_widget_set_focus_on_click(button, FALSE);
    return button;
}

GtkNotebook* NotebookOf(wxMDIChildFrame& frame) {
    wxMDIParentFrame* parent = frame.GetMDIParent();
    wxMDIClientWindowBase* client = parent ? parent->GetClientWindow() : nullptr;
    GtkWidget* notebook = client ? client->GetHandle() : nullptr;
    GtkWidget* page = frame.GetHandle();
    if (!notebook || !GTK_IS_NOTEBOOK(notebook) || !page || gtk_notebook_page_num(GTK_NOTEBOOK(notebook), page) < 0)
        return nullptr;
    return GTK_NOTEBOOK(notebook);
}

}  // namespace

void PutCloseButtonOnTab(wxMDIChildFrame& frame, const wxString& tooltip) {
    GtkNotebook* notebook = NotebookOf(frame);
    if (!notebook) return;
    GtkWidget* label = gtk_label_new(frame.GetTitle().utf8_str());
    GtkWidget* button = CloseButton();
    gtk_widget_set_tooltip_text(button, tooltip.utf8_str());
    g_signal_connect(button, "clicked", G_CALLBACK(OnCloseClicked), &frame);
    GtkWidget* tab = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    gtk_box_pack_start(GTK_BOX(tab), label, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(tab), button, FALSE, FALSE, 0);
    gtk_widget_show_all(tab);
    gtk_notebook_set_tab_label(notebook, frame.GetHandle(), tab);
}

wxRect TabCloseButtonRect(wxMDIChildFrame& frame) {
    GtkNotebook* notebook = NotebookOf(frame);
    GtkWidget* tab = notebook ? gtk_notebook_get_tab_label(notebook, frame.GetHandle()) : nullptr;
    if (!tab || !GTK_IS_BOX(tab)) return {};
    GList* children = gtk_container_get_children(GTK_CONTAINER(tab));
    GtkWidget* button = nullptr;
    for (GList* child = children; child; child = child->next)
        if (GTK_IS_BUTTON(child->data)) button = GTK_WIDGET(child->data);
    g_list_free(children);
    GdkWindow* window = button ? gtk_widget_get_window(button) : nullptr;
    if (!window || !gtk_widget_get_mapped(button)) return {};
    GtkAllocation place;
    gtk_widget_get_allocation(button, &place);
    int x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    return wxRect(x + place.x, y + place.y, place.width, place.height);
}

int TabPlace(wxMDIChildFrame& frame) {
    GtkNotebook* notebook = NotebookOf(frame);
    return notebook ? gtk_notebook_page_num(notebook, frame.GetHandle()) : -1;
}

// The parent brings a frame just added to the front at its next idle time, as
// the last tab: that happens first here, so that the moved tab stays in front.
void MoveTab(wxMDIChildFrame& frame, int place) {
    GtkNotebook* notebook = NotebookOf(frame);
    if (!notebook) return;
    frame.GetMDIParent()->OnInternalIdle();
    gtk_notebook_reorder_child(notebook, frame.GetHandle(), place);
}

}  // namespace Dravenco
