/*
 * Chooses the function that reads and writes a document's file by its path, from a changeable
 * table of two formats.
 */
#include "app/DocFiles.h"

#include <stdexcept>

#include "app/DocPaths.h"
#include "document/DocFile.h"
#include "document/OldDocFile.h"

namespace Dravenco {

DocFileFormats& InstalledDocFileFormats() {
    static DocFileFormats formats{PortableSerialize, OldSerialize};
    return formats;
}

DocFileSerializer SerializerFor(const std::wstring& path) {
    const DocFileFormats& formats = InstalledDocFileFormats();
    const bool older = IsOldDocPath(path);
    DocFileSerializer serializer = older ? formats.older : formats.portable;
    if (serializer) return serializer;
    // A format without a function gets one that throws when it is called, so choosing a serializer
    // does not itself fail.
    return [older](DviDocF&, const std::wstring&, bool) -> bool {
        throw std::runtime_error(older ? "the older document format is not supported by this build"
                                       : "the document format is not supported by this build");
    };
}

}  // namespace Dravenco
