#pragma once
// The "Input Box": a free text of several lines asked under a prompt.
#include <string>

namespace Dravenco::InpBox {

struct InputBoxArgs {
    std::wstring title_;
    std::wstring prompt_;
    std::wstring text_;  // shown to begin with
};

struct InputBoxResult {
    bool ok_ = false;
    std::wstring text_;  // what was confirmed; empty when cancelled
};

// Modal, without a parent window. Its two buttons read "CTW_OK" and
// "CTW_Cancel" in the current language.
InputBoxResult InputBox(InputBoxArgs args);

}  // namespace Dravenco::InpBox
