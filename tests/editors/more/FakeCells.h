/*
 * Stands in for a page's real controls, so the walks over the cells run without a window. The
 * constructor sorts the builder's items into edits and check boxes, and later accesses are checked
 * against those two sets. Overrides and tests go through the same two accessors, so a test sees
 * what a walk stored and can edit a cell as a user would.
 */
#pragma once
// The cells of a "More" page kept in memory by control identifier. Only the
// identifiers of items the page's builder made may be asked for.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "editors/OptionCells.h"
#include "editors/PageCells.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco::Testing {

class FakeCells : public CellAccess {
public:
    explicit FakeCells(const std::vector<GridCell>& made) {
        for (const GridCell& cell : made) {
            if (cell.item.cls_ == Win::CLS_BUTTON) checkIds_.insert(cell.item.id_);
            if (cell.item.cls_ == Win::CLS_EDIT) textIds_.insert(cell.item.id_);
        }
    }

    void SetTextById(unsigned id, const std::wstring& text) override { Text(id) = text; }
    std::wstring GetTextById(unsigned id) override { return Text(id); }
    void SetCheckById(unsigned id, bool check) override { Check(id) = check; }
    bool GetCheckById(unsigned id) override { return Check(id); }

    // Returns a reference into the map, adding an empty entry on first use. An unknown identifier
    // fails the test but does not stop it.
    std::wstring& Text(unsigned id) {
        EXPECT_TRUE(textIds_.count(id)) << "no edit made with id " << id;
        return texts_[id];
    }
    bool& Check(unsigned id) {
        EXPECT_TRUE(checkIds_.count(id)) << "no check box made with id " << id;
        return checks_[id];
    }
    // Counts the cells touched, not the calls: two writes to one cell count once, and a read
    // counts as well because it adds the entry. Zero means that no cell was accessed at all.
    size_t Writes() const { return texts_.size() + checks_.size(); }

private:
    std::set<unsigned> textIds_, checkIds_;
    std::map<unsigned, std::wstring> texts_;
    std::map<unsigned, bool> checks_;
};

}  // namespace Dravenco::Testing
