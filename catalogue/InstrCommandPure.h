#pragma once
// The read-only view of one command of the older network: its number and its
// short and long texts in the current language. Scripts derive their own.
#include <string>
#include <vector>

namespace Dravenco {

class InstrCommandPure {
public:
    virtual ~InstrCommandPure() = default;

    virtual std::wstring ShrText() const = 0;
    virtual std::wstring LngText() const = 0;
    virtual int Command() const = 0;
};

// The commands of a model, in the model's order; the catalogue entries live
// until the process ends.
using InstrCommands = std::vector<const InstrCommandPure*>;

}  // namespace Dravenco
