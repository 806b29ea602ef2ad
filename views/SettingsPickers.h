#pragma once
// The file pickers of the settings export and import and of the data export.
#include <string>

namespace Dravenco {

class Node;
class MBNd;

// Save mode, proposing the instrument's settings file name with ".xls". A
// cancelled dialog throws std::runtime_error "length of file name==0" (scripts see it).
std::wstring PickFileNameForExcelExport(const Node& n, int add);
std::wstring PickFileNameForExcelExport(const MBNd& n, int add, int sad);
// Open mode; cancelled: throws as above.
std::wstring PickFileNameForExcelImport();
// Open mode; cancelled: empty.
std::wstring PickFileNameForExcelTemplate();

// The two name one file: the same text, a spelling of it ("./t.xls" and
// "t.xls") or a link to it. Letter case counts.
bool SameFile(const std::wstring& a, const std::wstring& b);

}  // namespace Dravenco
