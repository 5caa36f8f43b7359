// The player's grade as the home bar shows it: the row of the saved grade, the row after it (none
// at the top grade) and the experience gathered towards it, as the grade feature keeps them.
#pragma once

#include <memory>

namespace brindle {

class DRGradeInfo;

class HomeGrade {
public:
    static std::shared_ptr<const DRGradeInfo> Current();
    static std::shared_ptr<const DRGradeInfo> Next();
    static int Experience();
    // Experience over the next grade's need, 0..1; full at the top grade, where nothing is next.
    static float Fraction();
};

} // namespace brindle
