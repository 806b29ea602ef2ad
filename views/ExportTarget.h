#pragma once
// Making room for an export's workbook: removing an old target, or putting a
// copy of the template in its place.
#include <string>

namespace Dravenco {

// Why the export may not write its workbook at the path, or nothing: a target
// that is there and is no regular file (a FIFO, a device, a folder) is never
// removed or replaced, as an import never reads one.
std::wstring ExportTargetRefusal(const std::wstring& path);
// Removes the file. False only when it is there and may not be removed: a file
// without any write permission counts as refused too, since its owner meant to
// keep it. A missing file is no failure.
bool ClearTarget(const std::wstring& path);
// Copies the template over the target; false when that fails, or when both
// name the same file (spelt differently or through a link), which the copy
// would empty.
bool CopyTemplate(const std::wstring& templatePath, const std::wstring& target);

}  // namespace Dravenco
