#pragma once
// The portable document file (".dvid"): one wide XML archive whose top element
// "dviDocF_" holds the graph options, the view fonts and colours, and the
// standard interface with its passwords, language, display options and network.
#include <ostream>
#include <stdexcept>
#include <string>

#include "core/Utf8WStreamBuf.h"

namespace Dravenco {

class DviDocF;
class StoredBytes;

// Why a document file could not be read or written, in words for the
// operator (what() holds the same text in UTF-8).
struct DocFileFailure : std::runtime_error {
    explicit DocFileFailure(const std::wstring& reason) : std::runtime_error(WideToUtf8(reason)) {}
};

// Throws on any failure.
void WriteDocument(DviDocF& document, std::wostream& out);
// All or nothing: the document changes only when the whole archive has been
// read and checked. `bytes` are the file as stored, all UTF-8 (ReadUtf8Text
// sees to that); the memory of the bytes read goes back as the reading goes
// on. Throws on any failure.
void ReadDocument(DviDocF& document, StoredBytes& bytes);

// Saves (safely: a failure leaves the previous file as it was) or loads the
// file; true when it did. A failure is a line in the error log and throws
// DocFileFailure with its reason (a damaged file is said to be one); a
// document larger than the readers take throws StoredFileTooLarge before the
// file is touched.
bool PortableSerialize(DviDocF& document, const std::wstring& path, bool save);

}  // namespace Dravenco
