#pragma once
// Reading and writing a document's file, one function object per format, so
// that the lifecycle does not depend on the formats' code. Each takes the
// content, the path and whether to save, and answers whether it succeeded; it
// may throw on a damaged file.
#include <functional>
#include <string>

namespace Dravenco {

class DviDocF;

using DocFileSerializer = std::function<bool(DviDocF& content, const std::wstring& path, bool save)>;

struct DocFileFormats {
    DocFileSerializer portable;  // ".dvid" and every name that is not older
    DocFileSerializer older;     // ".dvi"
};

// The readers and writers of both formats; a format without one refuses its
// files with an error.
DocFileFormats& InstalledDocFileFormats();
// The serializer that a path's name chooses.
DocFileSerializer SerializerFor(const std::wstring& path);

}  // namespace Dravenco
