/*
 * Builds a rig's look by gathering named skins into one root skin, which RefreshSkins then hands
 * to the live rig. A lookup tries the rig's own data, then the shared base skeleton, then the rig
 * of the hero owning the skin row, and its fromOther flag tells later steps whether slot indices
 * can be used directly or must be matched by name. Restore replays a whole saved look through the
 * same add and remove steps and refreshes once at the end. Grey marks are kept as slot indices
 * outside the root skin and laid over the slots after each refresh.
 */
#include "game/makeover/rig/SkinBaseManager.h"

#include "game/makeover/rig/HeroManager.h"
#include "game/playerdata/ProgressModels.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRSkinInfo.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/rig/RigRenderer.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(SkinBaseManager, "SkinBaseManager", [](FieldList<SkinBaseManager>&) {});
BRINDLE_REGISTER_COMPONENT(ZuvodaSkinManager, "ZuvodaSkinManager", [](FieldList<ZuvodaSkinManager>& f) {
    f.Add("poseId", &ZuvodaSkinManager::poseId);
});

namespace {
// Matches the length of initialSkinPath, which AddBaseSkin indexes with pose - 1 after checking
// against this count.
constexpr int kPoseCount = 6;
bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
} // namespace

void SkinBaseManager::OnCreate() { ResetRootSkin(); }

// The renderer is looked up on each call and not cached, so the accessors built on it return null
// for as long as the node has none.
RigRenderer* SkinBaseManager::skeletonAnimation() const { return GetNode().GetComponent<RigRenderer>(); }
RigDataPtr SkinBaseManager::baseSkeletonData() const { return HeroManager::HasInstance() ? HeroManager::Instance().GetSkeletonData() : nullptr; }
RigDataPtr SkinBaseManager::selfSkeletonData() const {
    const RigRenderer* renderer = skeletonAnimation();
    return renderer ? renderer->Data() : nullptr;
}
RigState* SkinBaseManager::animState() const {
    RigRenderer* renderer = skeletonAnimation();
    return renderer ? renderer->State() : nullptr;
}
Rig* SkinBaseManager::selfSkeleton() const {
    RigRenderer* renderer = skeletonAnimation();
    return renderer ? renderer->GetRig() : nullptr;
}

const RigSkin* SkinBaseManager::FindSelfSkin(const std::string& skinName, bool& fromOther) const {
    return FindSelfSkin(skinName, baseSkeletonData(), fromOther);
}

// The flag is also left true when nothing is found, so it means something only beside a non-null
// result.
const RigSkin* SkinBaseManager::FindSelfSkin(const std::string& skinName, const RigDataPtr& dataAsset, bool& fromOther) const {
    fromOther = false;
    if (const RigDataPtr self = selfSkeletonData())
        if (const RigSkin* skin = self->FindSkin(skinName)) return skin;
    fromOther = true;
    // When the asset is the rig's own data, the search above has already covered it.
    if (!dataAsset || dataAsset == selfSkeletonData()) return nullptr;
    return dataAsset->FindSkin(skinName);
}

// The status matters only once both nearby skeletons have failed: it then chooses which expression
// column the path is matched against to find the owning row.
const RigSkin* SkinBaseManager::FindSkin(const std::string& skinPath, bool& fromOther, LegendHeroStatus status) const {
    if (const RigSkin* skin = FindSelfSkin(skinPath, fromOther)) return skin;
    Log::Info("FindSkin : {}", skinPath);
    const auto row = skinHelper.GetSkinInfo(skinPath, status);
    if (!row) return nullptr;
    const RigDataPtr asset = skinHelper.GetSkeletonDataBySkin(*row);
    if (!asset) return nullptr;
    return FindSelfSkin(skinPath, asset, fromOther);
}

void SkinBaseManager::AddFoundSkin(const RigSkin& skin, bool fromOther) {
    if (!fromOther) {
        rootSkin.AddSkin(skin);
        return;
    }
    // Slot indices of another rig mean nothing here, so the skin is merged by name, which needs
    // this rig's data to resolve the names.
    const RigDataPtr self = selfSkeletonData();
    if (!self) return;
    if (const int skipped = rootSkin.AddSkinByName(skin, *self); skipped > 0)
        Log::Warning("skin '{}': {} attachments match no slot of rig '{}'", skin.Name(), skipped, self->name);
}

void SkinBaseManager::AddSkinByPath(const std::string& skinPath, bool isGray, LegendHeroStatus status) {
    bool fromOther = false;
    const RigSkin* skin = FindSkin(skinPath, fromOther, status);
    if (!skin) return;
    // Runs for isGray false too, which clears the mark an earlier grey piece left on the same
    // slots. The colour changes at once, while the piece itself waits for RefreshSkins.
    SkinExtension::SetGray(*this, *skin, isGray, fromOther);
    AddFoundSkin(*skin, fromOther);
}

void SkinBaseManager::AddSkin(const std::vector<std::string>& skinPaths, LegendHeroStatus status) {
    for (const auto& path : skinPaths) AddSkinByPath(path, false, status);
}

void SkinBaseManager::RemoveSkinByPath(const std::string& skinPath) {
    if (skinPath.empty()) return;
    bool fromOther = false;
    const RigSkin* skin = FindSkin(skinPath, fromOther, LegendHeroStatus::normal);
    if (!skin) return;
    const RigDataPtr self = selfSkeletonData();
    // Entries are taken out by slot and name. Grey marks on those slots stay until SetGray clears
    // them.
    for (const auto& entry : skin->Entries()) {
        const int slot = fromOther ? (self ? self->FindSlot(entry.name) : -1) : entry.slot;
        if (slot >= 0) rootSkin.Remove(slot, entry.name);
    }
}

void SkinBaseManager::RemoveSkin(const std::vector<std::string>& skinPaths, bool refresh) {
    if (skinPaths.empty()) return;
    for (const auto& path : skinPaths) RemoveSkinByPath(path);
    if (refresh) RefreshSkins();
}

void SkinBaseManager::RefreshSkins() {
    Rig* rig = selfSkeleton();
    if (!rig) return;
    rig->SetSkin(rootSkin);
    rig->SetSlotsToSetupPose();
    // Has to come last, because going back to the setup pose wipes the slot colours that carry the
    // grey.
    ApplyGrey();
}

// The red channel of a slot's colour is the grey switch, 0 for grey and 1 for normal. Only zeros
// are written here; the other slots keep their setup colour.
void SkinBaseManager::ApplyGrey() {
    Rig* rig = selfSkeleton();
    if (!rig) return;
    auto& slots = rig->Slots();
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (m_allGrey || m_greySlots.contains(i)) slots[i].color.r = 0.f;
}

// A case-sensitive substring test: one word found in one path is enough, and an empty word matches
// whatever path it is tried on.
bool SkinBaseManager::ContainsKeyWord(const std::vector<std::string>& paths, const std::vector<std::string>& limitedKeyWords) {
    for (const auto& path : paths)
        for (const auto& word : limitedKeyWords)
            if (path.find(word) != std::string::npos) return true;
    return false;
}

// Adds to whatever the root skin already holds, since nothing here resets it. With addListLast the
// listed skins go in after the body type removals, so those removals cannot take them out again.
void SkinBaseManager::Restore(const RestoreArgs& args, bool addListLast) {
    if (!args.baseSkin.empty()) AddSkinByPath(args.baseSkin, false, LegendHeroStatus::normal);
    if (!addListLast && !args.addSkinList.empty()) AddSkin(args.addSkinList, LegendHeroStatus::normal);
    if (const HeroModel* model = args.heroModel) {
        // The loop below merely skips excluded pieces; this takes out those already in the root
        // skin, for instance through the base skin or the list.
        if (args.removeExclude)
            for (int id : model->ExcludeSkins)
                if (const auto row = SkinHelper::GetSkinInfoById(id)) RemoveSkin(DRExcelExtend::GetSkinPath(*row), false);
        for (const auto& [bodyType, id] : model->Models) {
            if (Contains(model->ExcludeSkins, id)) continue;
            const auto row = SkinHelper::GetSkinInfoById(id);
            if (!row) continue;
            std::vector<std::string> paths = SkinHelper::GetSkinPathByStatus(*row, args.status);
            // Tested on the row's own paths, before any substitution, so the key words must fit
            // the origin names and not the replacements.
            if (!args.limitedKeyWords.empty() && !ContainsKeyWord(paths, args.limitedKeyWords)) continue;
            // Each path is replaced at most once, by the first match. With A to B and B to C in
            // the list, a path A ends as B.
            for (auto& path : paths)
                for (const auto& replace : args.replaceSkinList)
                    if (replace.originSkin == path) {
                        path = replace.replaceSkin;
                        break;
                    }
            AddSkin(paths, args.status);
        }
        for (const auto& bodyType : args.removeBodyTypes) {
            const int* id = model->Models.Find(bodyType);
            if (!id || *id < 0) continue;
            if (const auto row = SkinHelper::GetSkinInfoById(*id)) RemoveSkin(DRExcelExtend::GetSkinPath(*row), false);
        }
    }
    if (addListLast && !args.addSkinList.empty()) AddSkin(args.addSkinList, LegendHeroStatus::normal);
    // The one refresh for the whole rebuild, which is why the removals above pass false.
    RefreshSkins();
}

void SkinBaseManager::RestoreSkins(const RestoreArgs& args) { Restore(args, false); }
void SkinBaseManager::RestoreSkins2(const RestoreArgs& args) { Restore(args, true); }

// Writes to the live slots and records nothing, so unlike the grey marks this alpha is not put
// back by RefreshSkins.
void SkinBaseManager::SetSkinAlpha(const RigSkin& skin, bool fromOther, float alpha) {
    Rig* rig = selfSkeleton();
    if (!rig) return;
    for (const auto& entry : skin.Entries()) {
        const int slot = fromOther ? rig->FindSlot(entry.name) : entry.slot;
        if (slot >= 0 && slot < static_cast<int>(rig->Slots().size())) rig->Slots()[slot].color.a = alpha;
    }
}

RigTrackEntryPtr SkinBaseManager::PlayAnimation(const std::string& animationName, std::function<void()> complete) {
    RigState* state = animState();
    // Without a state, or without an entry below, `complete` is dropped and never runs, so a
    // caller must not count on it when null comes back.
    if (!state) return nullptr;
    state->ClearTracks();
    const RigTrackEntryPtr entry = state->SetAnimation(0, animationName, false);
    if (!complete || !entry) return entry;
    // Held through a shared pointer so that the listener, whose captures are const, can still
    // empty it; copies of the listener then see the same spent callback.
    auto once = std::make_shared<std::function<void()>>(std::move(complete));
    entry->listeners.Add(*this, [once](const RigNotice& notice) {
        if (notice.kind != RigNoticeKind::Complete || !*once) return;
        // Moved out of its slot first: the completion may start another animation.
        auto run = std::move(*once);
        *once = nullptr;
        run();
    });
    return entry;
}

// Loops on track 0 without clearing the other tracks, unlike PlayAnimation.
void SkinBaseManager::PlayIdleAnimation(const std::string& animationName) {
    if (RigState* state = animState()) state->SetAnimation(0, animationName, true);
}

void SkinBaseManager::StopAnimation() {
    if (RigState* state = animState()) state->ClearTracks();
}

bool SkinBaseManager::HasAnimation(std::string_view name) const {
    const RigDataPtr self = selfSkeletonData();
    return self && self->FindAnimation(name);
}

// ---- ZuvodaSkinManager --------------------------------------------------------------------------

void ZuvodaSkinManager::AddBaseSkin(int pose) {
    // Stored even when out of range, as GetEffectPath copes with that later. Pose 3 adds
    // initialSkinPath[2]; pose 0 or 7 adds no skin.
    poseId = pose;
    if (pose < 1 || pose > kPoseCount) return;
    Log::Info("pose : {}", pose);
    bool fromOther = false;
    if (const RigSkin* skin = FindSelfSkin(initialSkinPath[pose - 1], fromOther)) AddFoundSkin(*skin, fromOther);
}

std::string ZuvodaSkinManager::GetEffectPath() {
    if (poseId < 1) return "ZuvodaPos1/";
    // The clamp is written back to the field: a poseId of 9 becomes 6 and gives "ZuvodaPos6/". A
    // value below 1 uses the first folder but stays as it is.
    poseId = std::min(poseId, kPoseCount);
    return "ZuvodaPos" + std::to_string(poseId) + "/";
}

void ZuvodaSkinManager::SetGrayEnable(bool enable) {
    m_allGrey = enable;
    // Both values are written directly, so no refresh is needed. Switching off leaves the
    // individually marked slots grey.
    if (Rig* rig = selfSkeleton())
        for (int i = 0; i < static_cast<int>(rig->Slots().size()); ++i)
            rig->Slots()[i].color.r = (enable || m_greySlots.contains(i)) ? 0.f : 1.f;
}

// ---- SkinExtension ------------------------------------------------------------------------------

void SkinExtension::SetGray(SkinBaseManager& manager, const RigSkin& skin, bool isGray, bool fromOther) {
    Rig* rig = manager.selfSkeleton();
    // With no live rig the marks are not recorded either, so grey has to be set once the rig
    // exists.
    if (!rig) return;
    for (const auto& entry : skin.Entries()) {
        const int slot = fromOther ? rig->FindSlot(entry.name) : entry.slot;
        if (slot < 0 || slot >= static_cast<int>(rig->Slots().size())) continue;
        if (isGray) manager.m_greySlots.insert(slot);
        else manager.m_greySlots.erase(slot);
        rig->Slots()[slot].color.r = isGray ? 0.f : 1.f;
    }
}

void SkinExtension::RemoveSkin(RigSkin& skin, const RigSkin* other) {
    if (!other) return;
    // Uses the other skin's slot indices as they are, so both skins must come from the same
    // skeleton.
    for (const auto& entry : other->Entries()) skin.Remove(entry.slot, entry.name);
}

} // namespace brindle
