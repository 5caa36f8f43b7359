// The photo book of the friends the player dressed in the events' own stories (form 10638): a
// page per finished makeover of a friend, photographed in the look it gave her. A page can be
// saved to the gallery and used as the profile picture; closing the book marks them seen.
#pragma once

#include "game/makeover/albums/NpcAlbumBook.h"

namespace brindle {

class ChangeJsonConfigModel;
class HeroHelper;
class PaperContent4NpcDress;

class AlbumNpcDressDialog : public NpcAlbumBook {
public:
    static constexpr int kFormId = 10638;

    std::string_view TypeName() const override { return "AlbumNpcDressDialog"; }

    std::array<Ref<HeroHelper>, 3> heroHelper;
    Ref<HeroHelper> heroHelper4Save;

    void UpdateHero(int paper) override;
    void UpdateBottom(int paper) override;
    void MarkPendingNpcHero();
    void OnClick_SaveBtn() override;
    void OnClick_SetProfileBtn() override;

protected:
    void MakeRigs() override;
    void ForgetRigs() override;
    void MakePages(PhotoBook::PageBook& book, const Node& front, const Node& back) override;
    void MarkPending() override { MarkPendingNpcHero(); }

private:
    PaperContent4NpcDress* Page(int paper) const;
    // Dresses the rig in the friend's saved look of that step; the page rigs take her album framing.
    static void _UpdateHero(HeroHelper& hero, const ChangeJsonConfigModel& npcInfo, bool frame);
};

} // namespace brindle
