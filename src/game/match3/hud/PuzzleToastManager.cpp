/*
 * Finds the scene's toast pictures, hides them and animates one on request. OnCreate indexes the
 * children of listData by their Key, OnStart switches them off, and ShowToastPVP looks a picture
 * up and runs its grow, hold and shrink sequence. Other code reaches the manager through Instance,
 * which is null while none exists.
 */
#include "game/match3/hud/PuzzleToastManager.h"

#include "engine/scene/Node.h"

namespace brindle {

namespace {
PuzzleToastManager* g_instance = nullptr;
// The numbers must match the values of CandyToastType.
constexpr EnumName kToastNames[] = {{"OutOfMoves", 0}, {"RoundOver", 1}, {"Rank1", 2}, {"Rank2", 3}, {"Rank3", 4},
                                    {"Rank4", 5},      {"Completed", 6}, {"None", 7}};
constexpr float kGrowFrom = 0.3f, kGrowSeconds = 0.3f, kShrinkTo = 0.1f, kShrinkSeconds = 0.2f, kHoldShortening = 0.5f;
} // namespace

namespace CandyToastNames {
const EnumTable Table{kToastNames};
}

void CandyToastKeyValue::Describe(FieldList<CandyToastKeyValue>& f) { f.Add("Key", &CandyToastKeyValue::Key, CandyToastNames::Table); }
BRINDLE_REGISTER_COMPONENT(CandyToastKeyValue, "CandyToastKeyValue");

void PuzzleToastManager::Describe(FieldList<PuzzleToastManager>& f) { f.Add("listData", &PuzzleToastManager::listData); }
BRINDLE_REGISTER_COMPONENT(PuzzleToastManager, "PuzzleToastManager");

PuzzleToastManager* PuzzleToastManager::Instance() { return g_instance; }

void PuzzleToastManager::OnCreate() {
    // The newest manager takes over as the instance.
    g_instance = this;
    Rebuild();
}

void PuzzleToastManager::OnDestroy() {
    // Clears the pointer only if it is still this one, so an older manager destroyed late does not
    // unhook its successor.
    if (g_instance == this) g_instance = nullptr;
}

void PuzzleToastManager::Rebuild() {
    // A type named twice keeps its first picture; the repeat counts as no toast.
    m_ToastObjs.clear();
    // Without a list the map stays empty, and every ShowToastPVP returns without doing anything.
    const Node* list = listData.TryGet();
    if (!list) return;
    for (const auto& child : list->Children()) {
        const auto* entry = child->GetComponent<CandyToastKeyValue>();
        if (!entry) continue;
        if (m_ToastObjs.contains(entry->Key)) m_ToastObjs[CandyToastType::None] = Ref<Node>();
        else m_ToastObjs[entry->Key] = Ref<Node>(*child);
    }
}

void PuzzleToastManager::OnStart() {
    for (auto& [type, object] : m_ToastObjs)
        if (Node* node = object.TryGet()) node->SetActive(false);
}

Node* PuzzleToastManager::ToastObject(CandyToastType type) const {
    auto it = m_ToastObjs.find(type);
    // None is refused even when Rebuild has stored an entry for it.
    return it == m_ToastObjs.end() || type == CandyToastType::None ? nullptr : it->second.TryGet();
}

void PuzzleToastManager::ShowToastPVP(CandyToastType type, std::function<void()> onCallBack, float duraing) {
    Node* node = ToastObject(type);
    // Returns before the sequence exists, so the callback is not called either.
    if (!node) return;
    // Scaled down before it is switched on, so it never appears at full size first.
    node->SetLocalScale(Vec3{kGrowFrom, kGrowFrom, 1.f});
    node->SetActive(true);
    const Ref<Node> ref(*node);
    // Growing takes 0.3 s and shrinking 0.2 s, which is the 0.5 s taken off the hold: a duration
    // of 1.2 holds for 0.7 s. Below 0.5 the hold is zero and the toast still takes 0.5 s.
    SequenceHandle sequence = Tween::Sequence();
    sequence.Append(Tween::Scale(ref, 1.f, kGrowSeconds))
        .AppendInterval(std::max(0.f, duraing - kHoldShortening))
        .Append(Tween::Scale(ref, kShrinkTo, kShrinkSeconds))
        .AppendCallback([ref, onCallBack = std::move(onCallBack)] {
            // Hidden before the callback runs, so the callback may show the same toast again.
            if (Node* n = ref.TryGet()) n->SetActive(false);
            if (onCallBack) onCallBack();
        });
    sequence.SetOwner(*this);
    m_running[type] = sequence;
}

CandyToastType PuzzleToastManager::RankToast(int rank) {
    switch (rank) {
    case 1: return CandyToastType::Rank1;
    case 2: return CandyToastType::Rank2;
    case 3: return CandyToastType::Rank3;
    // Zero and negative ranks land here too.
    default: return CandyToastType::Rank4;
    }
}

void PuzzleToastManager::ShowRank(int rank, std::function<void()> onCallBack) { ShowToastPVP(RankToast(rank), std::move(onCallBack), kRankSeconds); }

} // namespace brindle
