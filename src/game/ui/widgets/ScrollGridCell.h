// Tells a cell of a recycling grid where it stands (column, row) and which data item it shows.
#pragma once

#include "engine/scene/Component.h"

namespace brindle {

class ScrollGridCell : public Component {
public:
    int x() const { return m_x; }
    int y() const { return m_y; }
    int index() const { return m_index; }
    int objIndex() const { return m_objIndex; }
    void UpdatePos(int x, int y, int index) { m_x = x; m_y = y; m_index = index; }
    void SetObjIndex(int objIndex) { m_objIndex = objIndex; }
    std::string_view TypeName() const override { return "ScrollGridCell"; }

private:
    int m_x = 0, m_y = 0, m_index = 0, m_objIndex = 0;
};

} // namespace brindle
