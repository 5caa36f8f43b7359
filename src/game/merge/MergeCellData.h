// One item on the merge board or in the bag, as the merge save keeps it: its id, state bits,
// production count and times, and the choices of a pick-one box. The board's tile holds this very
// object and the save writes it when the delayed write happens, so later edits are included.
#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace brindle {

class DRMergeCell;

class MergeCellData {
public:
    enum MaskBit : int { kBubble = 2, kColddown = 4, kOpend = 8, kOpening = 16, kStar = 32 };

    int Id = 0;
    int Mask = 0;
    int PdNum = 0;
    int Time = 0;
    int LstPTime = -1;
    std::optional<std::vector<int>> picks;

    MergeCellData() = default;
    explicit MergeCellData(int id) : Id(id) {}
    std::shared_ptr<MergeCellData> Clone() const { return std::make_shared<MergeCellData>(*this); }

    bool IsBubble() const { return Has(kBubble); }
    void SetBubble(bool on) { Set(kBubble, on); }
    bool IsColddown() const { return Has(kColddown); }
    void SetColddown(bool on) { Set(kColddown, on); }
    bool IsOpend() const { return Has(kOpend); }
    void SetOpend(bool on) { Set(kOpend, on); }
    bool IsOpening() const { return Has(kOpening); }
    void SetOpening(bool on) { Set(kOpening, on); }
    bool IsStar() const { return Has(kStar); }
    void SetStar(bool on) { Set(kStar, on); }

    // The item's row, looked up on every read; none when the table lacks it.
    std::shared_ptr<const DRMergeCell> MergeCell() const;
    // The length of the item's chain.
    int MaxLv() const;
    // A box that takes time to open and has not begun opening.
    bool Waiting2Open() const;
    // The three choices of a pick-one box, drawn on first read.
    const std::optional<std::vector<int>>& Picks();
    // Draws the choices of a pick-one box; none for any other item.
    std::optional<std::vector<int>> GeneratePicks() const;
    // A generator whose recharge passed while the board was closed is fully charged again.
    bool CheckResetPNum();

private:
    bool Has(int bit) const { return (Mask & bit) != 0; }
    void Set(int bit, bool on) { Mask = on ? (Mask | bit) : (Mask & ~bit); }
};

} // namespace brindle
