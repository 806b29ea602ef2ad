#pragma once
// What an instrument window reaches of the program view that hosts it: the
// controls of its form by id, and the frame around the view. The program
// view implements it; tests use a fake without a display.
#include <functional>
#include <memory>
#include <string>

namespace Dravenco {

class CEdit;
class DviDocIStd;
class InstrWBase;

class PrgHost {
public:
    virtual ~PrgHost() = default;

    virtual void SetItemText(int id, const std::wstring& text) = 0;
    virtual std::wstring ItemText(int id) const = 0;
    // Tick boxes: 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetItemCheck(int id, int state) = 0;
    virtual int ItemCheck(int id) const = 0;
    // Puts the focus on a control and selects its text, so that the operator
    // sees which one a message speaks of.
    virtual void MarkItem(int id) = 0;
    // Who a control is, and which control an edit object is attached to
    // (null when none), so that an edit can be traced back to its id.
    virtual const void* ItemWindow(int id) const = 0;
    virtual const void* EditWindow(const CEdit& edit) const = 0;
    // Attaches the program's edit object to the form's edit with that id.
    virtual bool SubclassItem(CEdit& edit, unsigned id) = 0;

    // The document's title, which every frame title begins with.
    virtual std::wstring DocTitle() const = 0;
    virtual void SetStatusText(const std::wstring& text) = 0;
    virtual void SetTitle(const std::wstring& title) = 0;
    virtual void RefreshMenu() = 0;
    virtual void InvalidateView() = 0;
    // Maximises the frame, shrinks it to the form and centres it.
    virtual void FitParentFrame() = 0;
    // Destroys the frame, with its view and window, once the handler that
    // asked has returned: nothing of the window is used after that.
    virtual void CloseParentFrame() = 0;
    // The place of the frame's tab among the main window's tabs (-1 when it
    // is none), and the move of the tab to a place.
    virtual int TabPlace() const = 0;
    virtual void MoveTabTo(int place) = 0;
};

// Opens a program-view frame of the document on the window; the view then
// owns the window. Null when no frame or view could be made: the window has
// been freed then.
using PrgFrameOpener = std::function<PrgHost*(DviDocIStd& document, std::unique_ptr<InstrWBase> window)>;

// The program installs the opener; an empty one removes it (opening then
// frees the window and answers null).
void SetPrgFrameOpener(PrgFrameOpener opener);
PrgHost* OpenPrgFrame(DviDocIStd& document, std::unique_ptr<InstrWBase> window);

}  // namespace Dravenco
