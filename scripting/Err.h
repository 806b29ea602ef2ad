#pragma once
// An error carried as a value, and as a Python object of the class Err of the
// module _x571mErr: what the services return instead of throwing.
#include <string>

namespace Dravenco::Python {

class Err {
public:
    explicit Err(std::wstring msg) : msg_(std::move(msg)) {}
    std::wstring GetMsg() const { return msg_; }

private:
    std::wstring msg_;
};

}  // namespace Dravenco::Python
