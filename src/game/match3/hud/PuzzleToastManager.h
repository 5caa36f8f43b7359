// The puzzle scene's toasts: out of moves, round over, a final rank and completed. Each toast is a
// picture of the scene that grows in, holds and shrinks away.
#pragma once

#include "engine/object/Fields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <map>

namespace brindle {

enum class CandyToastType { OutOfMoves = 0, RoundOver = 1, Rank1 = 2, Rank2 = 3, Rank3 = 4, Rank4 = 5, Completed = 6, None = 7 };

namespace CandyToastNames {
extern const EnumTable Table;
}

// Names the toast its node shows.
class CandyToastKeyValue final : public Component {
public:
    BRINDLE_FIELDS(CandyToastKeyValue);
    CandyToastType Key = CandyToastType::None;
};

class PuzzleToastManager final : public Component {
public:
    BRINDLE_FIELDS(PuzzleToastManager);
    static constexpr float kRankSeconds = 1.2f;

    Ref<Node> listData;   // one child per toast, each with its CandyToastKeyValue

    static PuzzleToastManager* Instance();
    // Shows a toast for `duraing` seconds, then `onCallBack`; a type without a picture does nothing.
    void ShowToastPVP(CandyToastType type, std::function<void()> onCallBack, float duraing);
    // Ranks 1-3 show their own toast, any other the fourth, each for 1.2 s.
    void ShowRank(int rank, std::function<void()> onCallBack);
    static CandyToastType RankToast(int rank);
    Node* ToastObject(CandyToastType type) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Rebuild();
    std::map<CandyToastType, Ref<Node>> m_ToastObjs;
    std::map<CandyToastType, SequenceHandle> m_running;
};

} // namespace brindle
