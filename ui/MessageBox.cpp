/*
 * Sends each message through one stored function, at first the real wxMessageBox.
 */
#include "ui/MessageBox.h"

#include <utility>

#include <wx/msgdlg.h>

namespace Dravenco {

namespace {

int WxMessageBox(wxWindow* parent, const std::wstring& text, const std::wstring& caption, long style) {
    return wxMessageBox(text, caption, style, parent);
}

// A local static is built at first use, so it is ready for whichever caller comes first. The
// reference lets SetMessageBoxFunction replace it.
MessageBoxFunction& CurrentBox() {
    static MessageBoxFunction box = WxMessageBox;
    return box;
}

}  // namespace

int ShowMessageBox(wxWindow* parent, const std::wstring& text, const std::wstring& caption, long style) {
    return CurrentBox()(parent, text, caption, style);
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction box) { return std::exchange(CurrentBox(), std::move(box)); }

}  // namespace Dravenco
