#pragma once
// A value type together with the range, default and unit the catalogue gives
// its parameter. The range values hold the same measure as the type's values.
#include <string>

#include "catalogue/RTTypePure.h"

namespace Dravenco {

class RTTRange : public RTTypePure {
public:
    virtual boost::any MinValue() const = 0;
    virtual boost::any MaxValue() const = 0;
    virtual boost::any DftValue() const = 0;
    virtual std::wstring Units() const = 0;
};

}  // namespace Dravenco
