#pragma once
// What both "More" option pages do as windows: the scrolling dialog from the
// page's template, its cells as one grid or as the template's controls, the
// four buttons (OK, Cancel, Default, Refresh), shown maximised. The options
// change only in the page's copies; OK stores the cells into them.
#include <memory>
#include <string>
#include <tuple>

#include "core/UserPrompts.h"
#include "editors/DlgScroll.h"
#include "editors/MoreArgs.h"
#include "editors/OptionCells.h"
#include "editors/OptionGrid.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

template <class NodeT>
class MorePage : public Scroll::DlgScroll, private CellAccess {
public:
    MorePage(MoreArgs<NodeT> args, VUC templateBytes);

    // Shows the options and the latest values (Refresh).
    virtual void FillCells() = 0;
    // Stores the cells into the options (on OK).
    virtual void ReadCells() = 0;
    // The catalogue's defaults into the options, then shown (Default).
    virtual void SetDefaults() = 0;

    // The cell of option column c for parameter i; false, doing nothing,
    // where the page has no control.
    bool PutText(size_t c, size_t i, const std::wstring& text) { return Cells().PutText(c, i, text); }
    bool TakeText(size_t c, size_t i, std::wstring& out) { return Cells().TakeText(c, i, out); }
    bool PutCheck(size_t c, size_t i, bool check) { return Cells().PutCheck(c, i, check); }
    bool TakeCheck(size_t c, size_t i, bool& out) { return Cells().TakeCheck(c, i, out); }

    const MoreArgs<NodeT>& Args() const { return args_; }
    OptionGrid& Grid() { return grid_; }

protected:
    void OnInitDialog() override;
    bool OnCmdMsg(unsigned id, int code, void* extra) override;
    void OnOK() override;

    OptionCells Cells();
    // After a fill: the grid shows what changed.
    void ShowFilled();
    void SizeToCells(wxSize cells);

    MoreArgs<NodeT> args_;
    OptionGrid grid_;

private:
    // The template's controls, in dialog-control mode.
    void SetTextById(unsigned id, const std::wstring& text) override;
    std::wstring GetTextById(unsigned id) override;
    void SetCheckById(unsigned id, bool check) override;
    bool GetCheckById(unsigned id) override;
};

// Runs a page on copies of the option vectors it edits and, after OK, puts
// the copies in their place; after Cancel the vectors are as they were.
// `build` lays the page out (BuildEOMorePage, BuildEMMorePage).
template <class Page, class NodeT, class Pars, class Build, class... Vectors>
bool RunMorePage(const NodeT& node, const Pars& pars, size_t columns, int flags, Build build, Vectors&... vectors) {
    std::tuple<Vectors...> copies{vectors...};
    std::unique_ptr<Page> page;
    {
        WaitCursor wait;
        MoreArgs<NodeT> args(node, columns, pars.size(), flags);
        VUC bytes = build(pars, args, flags);
        page = std::apply(
            [&](auto&... copy) { return std::make_unique<Page>(&copy..., std::move(args), std::move(bytes)); }, copies);
    }
    if (page->DoModal() != Win::IDOK) return false;
    WaitCursor wait;
    std::tie(vectors...) = std::move(copies);
    return true;
}

}  // namespace Dravenco
