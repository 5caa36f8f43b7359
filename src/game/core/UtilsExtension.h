// An in-order for-each over any sequence that hands the sequence back, so calls chain.
#pragma once

namespace brindle {

class UtilsExtension {
public:
    template <class Sequence, class Action> static Sequence& ForEach(Sequence& source, Action action) {
        for (auto& element : source) action(element);
        return source;
    }
};

} // namespace brindle
