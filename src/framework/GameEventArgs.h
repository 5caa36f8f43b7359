// The base of every framework event: load results, form and scene changes, web answers. Each
// kind has a fixed id that subscribers are keyed by, and arguments are pooled records, cleared
// when the delivery is over. UserData is what a requester handed to the call that raised the
// event, given back untouched so it can tell its own results from another requester's.
#pragma once
#include "framework/ReferencePool.h"

#include <any>

namespace brindle {

using UserData = std::any;

// The pointer a requester stored as user data, or null when the data holds something else.
template <class T>
T* UserDataAs(const UserData& data) {
    if (auto* p = std::any_cast<T*>(&data)) return *p;
    return nullptr;
}

class GameEventArgs : public Reference {
public:
    virtual int Id() const = 0;
};

// Gives an argument type its id: struct LoadConfigSuccessEventArgs : EventArgsOf<101> { ... }.
template <int kId>
class EventArgsOf : public GameEventArgs {
public:
    static constexpr int EventId = kId;
    int Id() const override { return kId; }
};

} // namespace brindle
