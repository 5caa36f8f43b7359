// A base for items filled from a JSON value, with the identities a list may key them by, and
// sheet2Item, a small item of a sheet (id, name, type) keyed by its id. No table or feature reads
// either yet; they are the shapes an item list from a sheet takes.
#pragma once

#include <string>
#include <string_view>

namespace brindle {

class DataItem {
public:
    virtual ~DataItem() = default;
    // Fills the item from a JSON text; the base keeps nothing.
    virtual void Setup(std::string_view json) {}
    virtual int Identity() const { return 0; }
    virtual int IndexIdentity() const { return 0; }
    virtual std::string StringIdentity() const { return {}; }
};

class sheet2Item : public DataItem {
public:
    int ID = 0;
    std::string Name;
    int Type = 0;

    int Identity() const override { return ID; }
};

} // namespace brindle
