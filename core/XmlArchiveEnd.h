#pragma once
// The serialization library reads the closing root tag of a wide XML archive
// in the archive's destructor, where a malformed one ends the process. Called
// after the last object has been read and while the archive still lives, this
// throws instead (the destructor then skips that read), and leaves the
// stream where it was. Anything but white space after the closing root tag
// throws as well.
#include "core/Utf8TextStreams.h"

namespace Dravenco {

void CheckXmlArchiveEnd(Utf8WideIStream& in);

}  // namespace Dravenco
