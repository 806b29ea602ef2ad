#pragma once
// Building blocks of the small dialog templates of the option editors and
// pickers: a modal container, controls that show, OK and Cancel one under
// the other, and labels whose dictionary texts go into the template.
#include <string>
#include <vector>

#include "editors/templates/InterfItem.h"

namespace Dravenco::SmallTemplates {

InterfItem Container(const wchar_t* caption, int cx, int cy);
InterfItem Control(int id, int cls, uint32_t style, const std::wstring& text, int x, int y, int cx, int cy);
// For labels the dialog cannot reach by id.
InterfItem Caption(int id, const wchar_t* token, int x, int y, int cx);
void OkCancel(std::vector<InterfItem>& items, int x, int y);

}  // namespace Dravenco::SmallTemplates
