// Marks a procedure as the home procedure or one derived from it. Home badges are evaluated only
// while such a procedure is current; the home procedure and its variants inherit this mark.
#pragma once

namespace brindle {

class Procedure;

class HomeProcedureMark {
public:
    virtual ~HomeProcedureMark() = default;

    // Whether the framework's current procedure carries the mark (false with none current).
    static bool IsHomeCurrent();
};

} // namespace brindle
