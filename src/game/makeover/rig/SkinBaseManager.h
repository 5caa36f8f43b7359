// The skin composer on every dressable rig (the makeover heroine, the NPC heroes, the story's
// characters): the rig's look is one root skin, "change-base", into which the skins of the
// current outfit are copied before it is set on the rig. A skin is looked up in the rig's own
// data first, then in the shared base skeleton that HeroManager keeps loaded, or in the rig of
// the hero that owns the skin row; a skin of another rig lands on the slots named like its
// attachments. ZuvodaSkinManager adds the body pose skin and the folders of the effect anchors.
#pragma once

#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/rig/LegendHeroStatus.h"
#include "game/makeover/rig/SkinHelper.h"

#include "engine/object/Ref.h"
#include "engine/rig/RigSkin.h"
#include "engine/rig/RigTrackEntry.h"
#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace brindle {

class Rig;
class RigRenderer;
class RigState;
struct HeroModel;

// A skin animation waiting in a rig's queue.
struct MultiAcion {
    explicit MultiAcion(std::function<void()> a) : action(std::move(a)) {}
    std::function<void()> action;
};

// A story character's path substitution (origin path -> replacement path).
struct InheritReplaceSkin {
    std::string originSkin;
    std::string replaceSkin;
};

// What a saved look is rebuilt from (RestoreSkins and RestoreSkins2).
struct RestoreArgs {
    const HeroModel* heroModel = nullptr;
    bool removeExclude = false;
    std::string baseSkin;
    std::vector<std::string> addSkinList;
    std::vector<InheritReplaceSkin> replaceSkinList;
    std::vector<std::string> removeBodyTypes;
    std::vector<std::string> limitedKeyWords;
    LegendHeroStatus status = LegendHeroStatus::normal;
};

class SkinBaseManager : public Component {
public:
    static constexpr const char* kRootSkinName = "change-base";

    std::string_view TypeName() const override { return "SkinBaseManager"; }

    SkinHelper skinHelper;
    RigSkin rootSkin{kRootSkinName};

    RigRenderer* skeletonAnimation() const;
    RigDataPtr baseSkeletonData() const;
    RigDataPtr selfSkeletonData() const;
    RigState* animState() const;
    Rig* selfSkeleton() const;

    virtual void AddBaseSkin(int poseId) {}

    void ResetRootSkin() { rootSkin = RigSkin(kRootSkinName); }
    const RigSkin* FindSelfSkin(const std::string& skinName, bool& fromOther) const;
    const RigSkin* FindSelfSkin(const std::string& skinName, const RigDataPtr& dataAsset, bool& fromOther) const;
    const RigSkin* FindSkin(const std::string& skinPath, bool& fromOther, LegendHeroStatus status) const;
    // Adds a found skin to the root skin (does not refresh); a skin of another rig lands on the
    // slots named like its attachments.
    void AddFoundSkin(const RigSkin& skin, bool fromOther);
    void AddSkinByPath(const std::string& skinPath, bool isGray, LegendHeroStatus status);
    void AddSkin(const std::vector<std::string>& skinPaths, LegendHeroStatus status);
    void RemoveSkinByPath(const std::string& skinPath);
    void RemoveSkin(const std::vector<std::string>& skinPaths, bool refresh);
    void RefreshSkins();
    void RestoreSkins(const RestoreArgs& args);
    void RestoreSkins2(const RestoreArgs& args);
    static bool ContainsKeyWord(const std::vector<std::string>& paths, const std::vector<std::string>& limitedKeyWords);
    void SetSkinAlpha(const RigSkin& skin, bool fromOther, float alpha);

    // Clears the tracks and plays once on track 0; `complete` runs when that entry completes.
    RigTrackEntryPtr PlayAnimation(const std::string& animationName, std::function<void()> complete);
    void PlayIdleAnimation(const std::string& animationName);
    void StopAnimation();
    bool HasAnimation(std::string_view name) const;

protected:
    void OnCreate() override;
    // Slots shown grey, kept across refreshes (a refresh resets the slots to the setup pose).
    std::set<int> m_greySlots;
    bool m_allGrey = false;

private:
    void Restore(const RestoreArgs& args, bool addListLast);
    void ApplyGrey();
    friend struct SkinExtension;
};

class ZuvodaSkinManager : public SkinBaseManager {
public:
    std::string_view TypeName() const override { return "ZuvodaSkinManager"; }

    std::array<std::string, 6> initialSkinPath{"Vodide_BodyPose1", "Vodide_BodyPose2", "Vodide_BodyPose3",
                                               "Vodide_BodyPose4", "Vodide_BodyPose5", "Vodide_BodyPose6"};
    int poseId = 1;

    void AddBaseSkin(int poseId) override;
    std::string GetEffectPath();
    static std::string GetFxPath(const std::string& fxName) { return "ZuvodaFx/" + fxName; }
    // The whole rig drawn in greys.
    void SetGrayEnable(bool enable);
};

struct SkinExtension {
    static void SetGray(SkinBaseManager& manager, const RigSkin& skin, bool isGray, bool fromOther);
    static void RemoveSkin(RigSkin& skin, const RigSkin* other);
};

} // namespace brindle
