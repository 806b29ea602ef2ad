/*
 * Builds table paths and decimal row counts as wide text, touching no disk.
 */
#include "catalogue/CatalogueFiles.h"

namespace Dravenco {

std::wstring TablePath(const std::wstring& folder, const std::wstring& fileName) { return folder + L"/XML/" + fileName; }

std::wstring CountText(std::size_t count) { return std::to_wstring(count); }

}  // namespace Dravenco
