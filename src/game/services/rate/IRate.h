// The store review behind the rating prompt: made once, then started whenever the player gave
// five stars.
#pragma once

namespace brindle {

class IRate {
public:
    virtual ~IRate() = default;
    virtual void Show() = 0;
    virtual void Init() = 0;
};

} // namespace brindle
