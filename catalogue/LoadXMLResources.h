#pragma once
// The start-up load of the dictionary and the whole catalogue, in the order of
// the references between the tables: a table is read only after the tables its
// rows name. The result is the empty text when everything was read, otherwise
// the message that ends start-up (also written to the error log).
#include <string>

namespace Dravenco {

// The folder holds the folder "XML"; it has no trailing separator. Verbose
// writes every table's rows to the activity log.
std::wstring LoadXMLResources(std::wstring folder, bool verbose);
// The same, with every exception turned into
// "Unexpected error loading XML resources!!! Closing the application".
std::wstring LoadXMLResourcesCatch(std::wstring folder, bool verbose);

}  // namespace Dravenco
