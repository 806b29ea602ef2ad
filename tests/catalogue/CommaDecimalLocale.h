#pragma once
// Makes the process locale write numbers with a decimal comma and grouped
// thousands while alive, as an operator's locale may; restores the old one.
#include <locale>
#include <string>

namespace Dravenco::Testing {

template <class Char>
class CommaNumpunct : public std::numpunct<Char> {
protected:
    Char do_decimal_point() const override { return Char(','); }
    Char do_thousands_sep() const override { return Char('.'); }
    std::string do_grouping() const override { return "\3"; }
};

class CommaDecimalLocale {
public:
    CommaDecimalLocale()
        : previous_(std::locale::global(std::locale(std::locale(std::locale::classic(), new CommaNumpunct<char>),
                                                    new CommaNumpunct<wchar_t>))) {}
    ~CommaDecimalLocale() { std::locale::global(previous_); }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

private:
    std::locale previous_;
};

}  // namespace Dravenco::Testing
