/*
 * Records what a window asks of its frame so that a test can read it back from public fields. The
 * constructor takes the controls from the window's own template, and the text calls then reject an
 * id the template lacks. Nothing is drawn or destroyed: closing, repainting and fitting only raise
 * counters, so a close request leaves the window alive.
 */
#pragma once
// The program view as an instrument window sees it, without a display: the
// controls of the window's template by id, the frame's texts, and a close
// that takes effect when the test says the handler has returned.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editors/CEdit.h"
#include "editors/InstrWBase.h"
#include "editors/PrgHost.h"
#include "editors/templates/TemplateParse.h"

namespace Dravenco::Testing {

class FakeHost final : public PrgHost {
public:
    explicit FakeHost(InstrWBase& window) {
        const InterfWin win = ParseWinTemplate(window.BuildTemplate());
        items = win.Items();
        // Starts at 1 because item 0 is the container, whose title is not a control's text.
        for (size_t i = 1; i < items.size(); ++i) texts[items[i].id_] = items[i].title_;
    }

    void SetItemText(int id, const std::wstring& text) override { texts.at(id) = text; }
    std::wstring ItemText(int id) const override { return texts.at(id); }
    void SetItemCheck(int id, int state) override {
        // Looked up for its throw alone: a box the template lacks raises std::out_of_range instead
        // of gaining a state.
        texts.at(id);
        checks[id] = state;
    }
    int ItemCheck(int id) const override { return checks.count(id) ? checks.at(id) : 0; }
    void MarkItem(int id) override { marked.push_back(id); }
    // The address of the map's string serves as the window's identity; std::map does not move its
    // nodes, so the address stays the same as other entries come.
    const void* ItemWindow(int id) const override { return &texts.at(id); }
    const void* EditWindow(const CEdit& edit) const override {
        for (const auto& [id, attached] : edits)
            if (attached == &edit) return ItemWindow(id);
        return nullptr;
    }
    bool SubclassItem(CEdit& edit, unsigned id) override {
        edits[static_cast<int>(id)] = &edit;
        return true;
    }

    std::wstring DocTitle() const override { return L"Plant"; }
    void SetStatusText(const std::wstring& text) override { status.push_back(text); }
    void SetTitle(const std::wstring& text) override { title = text; }
    void RefreshMenu() override { ++menuRefreshes; }
    void InvalidateView() override { ++repaints; }
    void FitParentFrame() override { ++fits; }
    void CloseParentFrame() override { ++closes; }
    int TabPlace() const override { return -1; }
    void MoveTabTo(int) override {}

    std::vector<InterfItem> items;  // the container first
    std::map<int, std::wstring> texts;
    std::map<int, int> checks;
    std::map<int, CEdit*> edits;
    std::vector<int> marked;
    std::vector<std::wstring> status;
    std::wstring title;
    int menuRefreshes = 0, repaints = 0, fits = 0, closes = 0;
};

}  // namespace Dravenco::Testing
