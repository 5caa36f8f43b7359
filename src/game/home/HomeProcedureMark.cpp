/*
 * Tests the current procedure's dynamic type; a null procedure makes the cast null, hence false.
 */
#include "game/home/HomeProcedureMark.h"

#include "framework/GameFramework.h"
#include "framework/Procedure.h"

namespace brindle {

bool HomeProcedureMark::IsHomeCurrent() {
    const Procedure* current = GameFramework::Instance().Procedure().CurrentProcedure();
    return dynamic_cast<const HomeProcedureMark*>(current) != nullptr;
}

} // namespace brindle
