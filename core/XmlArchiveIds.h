#pragma once
// The serialization library takes the class id of a stored pointer as an index
// into its own tables without checking it, so a damaged digit would crash the
// program or read one class as another. Before an archive is read, its class
// and object ids are checked against the way the writer numbers them: new ids
// count up from 0 in the order they appear, and a reference names an id given
// before, under an element of the same name and parent. A wrong id throws.
#include <string_view>

namespace Dravenco {

// `text` is the archive as it is stored (UTF-8).
void CheckXmlArchiveIds(std::string_view text);

}  // namespace Dravenco
