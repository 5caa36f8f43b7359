// The pages of the album book. A set's page shows the heroine photographed wearing the whole set
// once it is collected, or else a card per piece (locked, new, owned), with the set's progress,
// its reward and the page number. Each page draws its photo into a texture of its own, taken
// when the page first shows and given back when the dialog closes.
#pragma once

#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace brindle {

class ChangeJsonConfigModel;
class DRChangeNpcGift;
class DRChangeSets;
class DRSkinInfo;
class Image;
class Label;
class Node;
class RawImage;

enum class SkinCardState : int { Lock = 0, NewUnlock = 1, Unlock = 2 };

class SkinCardCell : public Component {
public:
    static constexpr int kSkinNameKeyBase = 3000000;   // a piece's name text is this plus its id
    std::string_view TypeName() const override { return "SkinCardCell"; }

    Ref<Image> skinImg, bgImg, bgNameImg;
    Ref<Label> skinName;
    Ref<Node> goNew, goStar;
    std::string bgSprite0, bgSprite1, bgNameSprite0, bgNameSprite1;

    void SetData(const DRSkinInfo& skinInfo, SkinCardState state);
};

// A book page with a photo of its own: the picture drawn into a texture the page holds from its
// first showing until the book closes.
class PhotoPage : public Component {
public:
    Ref<RawImage> rawImage;
    bool hasRT = false;
    RenderTexturePtr renderTexture;

    void SetRenderTexture(RenderTexturePtr texture);
    void ReleaseRenderTexture();
};

class PaperContent : public PhotoPage {
public:
    static constexpr int kPageTextureWidth = 660;
    static constexpr int kPageTextureHeight = 934;
    static constexpr float kProgressSeconds = 0.6f;
    static constexpr int kCoins = 2;               // item 2 over 99 shows the bigger coin pile
    static constexpr int kManyCoins = 99;

    std::string_view TypeName() const override { return "PaperContent"; }

    Ref<Image> bgPaper;
    std::string paperSprite0, paperSprite1;
    std::shared_ptr<const DRChangeSets> data;
    Ref<Label> progressTxt, pageNumTxt;
    Ref<Node> lArrow, rArrow;
    Ref<Image> bgImg, iconCoinMore, iconCoin;
    Ref<Node> gridParentTF, cardTemplate;
    Ref<Image> progressSlider;
    Ref<Node> progressGo;
    bool hasCompleted = false;
    int curPre = 0, cur = 0, total = 0;

    void SetData(const std::shared_ptr<const DRChangeSets>& set, bool showLArrow, bool showRArrow, int idx, int total);
    void UpdateProgress(std::function<void(bool)> complete);
    // The page's grade background: asset 41004 epic, 41005 classical, 41006 otherwise.
    static int GetBgAssetId(int grade);

private:
    void ShowProgress(float owned);
};

// A page of an album of the event friends: the friend photographed in one outfit bought in her
// event, the page number and the arrows.
class PaperContent4Npc : public PhotoPage {
public:
    std::string_view TypeName() const override { return "PaperContent4Npc"; }

    Ref<Image> bgPaper;
    std::string paperSprite0, paperSprite1;
    std::shared_ptr<const DRChangeNpcGift> data;
    Ref<Label> pageNumTxt;
    Ref<Node> lArrow, rArrow;
    Ref<Image> bgImg;

    void SetData(const std::shared_ptr<const DRChangeNpcGift>& set, bool showLArrow, bool showRArrow, int idx, int total);
};

// A page of the album of the friends the player dressed: the friend photographed in the look her
// event's makeover gave her (the task file of that step), the page number and the arrows.
class PaperContent4NpcDress : public PhotoPage {
public:
    std::string_view TypeName() const override { return "PaperContent4NpcDress"; }

    Ref<Image> bgPaper;
    std::string paperSprite0, paperSprite1;
    std::shared_ptr<const ChangeJsonConfigModel> data;
    Ref<Label> pageNumTxt;
    Ref<Node> lArrow, rArrow;
    Ref<Image> bgImg;

    void SetData(const std::shared_ptr<const ChangeJsonConfigModel>& set, bool showLArrow, bool showRArrow, int idx, int total);
};

} // namespace brindle
