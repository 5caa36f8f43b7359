// The endless game's undo record: the latest placement or hammer strike, with the cells it put
// down or struck and the other cells it cleared, so that one undo can put the board back.
#pragma once

#include "game/match3/board/BoardTypes.h"

#include <algorithm>
#include <vector>

namespace brindle {

enum class EdlsSetpType { None = 0, Place = 1, Hammer = 2 };

struct ElementData {
    int tileIndex = 0;
    PuzzleColor color = PuzzleColor::Blue;
};

class EndlessStep {
public:
    EndlessStep(EdlsSetpType type, std::vector<ElementData> own) : setpType(type), optionTiles(std::move(own)) {}
    virtual ~EndlessStep() = default;

    EdlsSetpType setpType = EdlsSetpType::None;
    std::vector<ElementData> optionTiles;    // the cells placed, or the cell hammered
    std::vector<ElementData> diffSetTiles;   // the other cells cleared while the step resolved

    bool HasElementInPlaced(int index) const {
        return std::any_of(optionTiles.begin(), optionTiles.end(), [index](const ElementData& e) { return e.tileIndex == index; });
    }
    void AddDestoryTile(ElementData cell) {
        if (!HasElementInPlaced(cell.tileIndex)) diffSetTiles.push_back(cell);
    }
};

class EndlessPlaceStep final : public EndlessStep {
public:
    EndlessPlaceStep(std::vector<ElementData> placed, std::vector<PuzzleColor> preview)
        : EndlessStep(EdlsSetpType::Place, std::move(placed)), previewColors(std::move(preview)) {}
    std::vector<PuzzleColor> previewColors;   // the preview shown when the piece was placed
};

class EndlessHammerStep final : public EndlessStep {
public:
    explicit EndlessHammerStep(std::vector<ElementData> struck) : EndlessStep(EdlsSetpType::Hammer, std::move(struck)) {}
};

} // namespace brindle
