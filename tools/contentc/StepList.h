// The compiler's steps, in the order they run: facts the later checks need come first.
#pragma once

#include "Step.h"

#include <memory>
#include <vector>

namespace brindle {

std::vector<std::unique_ptr<Step>> MakeSteps();

} // namespace brindle
