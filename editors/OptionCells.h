#pragma once
// The option cells of a "More" page, reached by (option column, parameter):
// the page's identifier table names the control of each place, 0 where there
// is none, and the cells are read and written through the controls of the
// display the page runs with (a grid or dialog controls).
#include <string>
#include <vector>

namespace Dravenco {

// One vector per option column, one control identifier per parameter.
using IdTable = std::vector<std::vector<unsigned>>;

// The controls of a page by identifier; only identifiers of the page's table
// are asked for.
class CellAccess {
public:
    virtual ~CellAccess() = default;
    virtual void SetTextById(unsigned id, const std::wstring& text) = 0;
    virtual std::wstring GetTextById(unsigned id) = 0;
    virtual void SetCheckById(unsigned id, bool check) = 0;
    virtual bool GetCheckById(unsigned id) = 0;
};

// Each returns false and does nothing (an output keeps its value) where the
// table holds 0.
class OptionCells {
public:
    OptionCells(const IdTable& ids, CellAccess& access) : ids_(ids), access_(access) {}

    bool PutText(size_t c, size_t i, const std::wstring& text);
    bool TakeText(size_t c, size_t i, std::wstring& out);
    bool PutCheck(size_t c, size_t i, bool check);
    bool TakeCheck(size_t c, size_t i, bool& out);

private:
    const IdTable& ids_;
    CellAccess& access_;
};

}  // namespace Dravenco
