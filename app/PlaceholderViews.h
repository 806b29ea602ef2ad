#pragma once
// The program view of its template. Until it is built, it shows its name on
// an empty page.
#include <wx/docview.h>

namespace Dravenco {

class PlaceholderView : public wxView {
public:
    bool OnCreate(wxDocument* document, long flags) override;
    void OnDraw(wxDC*) override {}
    // A frame's caption changes only through SetParentTitle.
    void OnChangeFilename() override {}

protected:
    virtual const wchar_t* Kind() const = 0;
};

#define X571M_PLACEHOLDER_VIEW(Name, kind)                     \
    class Name : public PlaceholderView {                      \
    protected:                                                 \
        const wchar_t* Kind() const override { return kind; }  \
        wxDECLARE_DYNAMIC_CLASS(Name);                         \
    };

X571M_PLACEHOLDER_VIEW(PrgView, L"Program")

#undef X571M_PLACEHOLDER_VIEW

}  // namespace Dravenco
