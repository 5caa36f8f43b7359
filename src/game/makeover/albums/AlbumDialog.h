// The album dialog (form 10611): a photo book with a page per outfit set of one album. A page
// shows the heroine photographed in the whole set, or the set's pieces as cards while it is
// incomplete. Newly won pieces fill the set's bar; a set completed that way is revealed with a
// sweep over the look before the makeover and its reward claimed (marked and owed in one commit).
// Collected sets can be saved to the gallery and used as the profile picture.
#pragma once

#include "game/makeover/albums/AlbumStages.h"
#include "game/ui/BaseDialog.h"

#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Routine.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brindle {

class DRChangeAlbums;
class DRChangeSets;
class HeroHelper;
class Image;
class PaperContent;
class RawImage;

namespace PhotoBook {
class AutoFlip;
class PageBook;
} // namespace PhotoBook

class AlbumDialog : public BaseDialog {
public:
    static constexpr int kFormId = 10611;
    static constexpr int kFallbackHero = 6001;
    static constexpr int kRevealSound = 2006;
    static constexpr int kMedalFlyEffect = 31005;
    static constexpr int kGems = 2;
    static constexpr float kRevealDelay = 0.3f;
    static constexpr float kRevealSweepSeconds = 3.f;
    static constexpr float kAutoFlipWait = 1.f;
    static constexpr float kClaimFlySeconds = 0.45f;
    static constexpr float kClaimFlyLife = 0.5f;
    static constexpr float kClaimFlyIcon = 90.f;
    static constexpr int kSaveWidth = 750;
    static constexpr int kSaveHeight = 1624;

    AlbumDialog();
    std::string_view TypeName() const override { return "AlbumDialog"; }

    Ref<Node> bookParent, bookTemplate, frontTemplate, backTemplate;
    Ref<RawImage> revealImg, revealImgOrigin;
    Ref<Node> revealClip, goFx01, goFx02;

    std::array<Ref<HeroHelper>, 3> heroHelper;
    std::array<RenderTexturePtr, 3> rTexture;
    Ref<HeroHelper> heroHelper4Save, heroHelper4Reveal, heroHelper4RevealOrigin;
    RenderTexturePtr rTexture4Save, rTexture4Reveal, rTexture4RevealOrigin;

    Ref<PhotoBook::PageBook> bookPro;
    Ref<PhotoBook::AutoFlip> bookFlip;
    int albumId = 0;
    std::shared_ptr<const DRChangeAlbums> albumInfo;
    bool blockFlip = false;
    bool blockFlipWhenReward = false;
    std::optional<int> mergeItem;

    // The outfit before the makeover, by pose.
    static std::vector<int> GetDefaultSkins(int poseId);

    void UpdateContent(int paper);
    void UpdateHero(int paper);
    void UpdateBottom(int paper);
    void UpdateBottomBtns(bool completed, bool rewarded);
    void UpdateClaimGiftIcon(const DRChangeSets& set);
    void CheckAndAutoFlip(const std::vector<std::shared_ptr<const DRChangeSets>>& targetSetList);
    void MarkPendingSkins();
    void MarkPendingSkinsBySet(int setId);
    void PlayReveal(std::shared_ptr<const DRChangeSets> setInfo, std::function<void()> complete);

    void OnClick_LeftBtn();
    void OnClick_RightBtn();
    void OnClick_CloseBtn();
    void OnClick_ClaimBtn();
    void OnClick_SaveBtn();
    void OnClick_SetProfileBtn();

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    Routine ICheckAndAutoFlip(std::function<void(bool)> startFlipCB);
    Routine IPlayAutoClaimReward();
    Routine IPlayReveal(int paper, std::function<void()> complete);
    Routine ISweep(std::function<void()> complete);
    void DressRig(HeroHelper& hero, const DRChangeSets& set);
    void SetBlockFlip(bool block);
    void SetRevealClip(float shown);
    PaperContent* Page(int paper) const;
    AlbumStages m_stages;
    RoutineHandle m_reveal, m_autoClaim;
};

} // namespace brindle
