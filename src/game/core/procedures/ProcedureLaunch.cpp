#include "game/core/procedures/ProcedureLaunch.h"

#include "game/core/boot/GameEntry.h"
#include "game/core/boot/ResourceExtension.h"
#include "game/core/procedures/ProcedureSplash.h"
#include "game/core/procedures/DesignDataLoads.h"
#include "game/tables/config/GameLanguage.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/widgets/InputManager.h"
#include "game/ui/widgets/TextRenderSetup.h"
#include "game/store/LumoIAPManager.h"

#include "engine/random/Random.h"
#include "engine/text/Font.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>

namespace brindle {

namespace {

std::string NewUuid() {
    // Version-4 layout from the session stream; only its uniqueness within a device matters.
    auto& random = Random::Stream("session");
    const uint32_t a = random.NextU32(), b = random.NextU32(), c = random.NextU32(), d = random.NextU32();
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:04x}{:08x}", a, b >> 16, b & 0xFFF, ((c >> 16) & 0x3FFF) | 0x8000,
                       c & 0xFFFF, d);
}

// Mutes a group and stores the choice, as the sound extension does.
void MuteGroup(std::string_view group, bool mute) {
    GameFramework& framework = GameFramework::Instance();
    if (group.empty() || !framework.Sound().HasSoundGroup(group)) return;
    framework.Sound().SetMute(group, mute);
    framework.Setting().SetBool(fmt::format("Setting.{}Muted", group), mute);
    framework.Setting().Save();
}

void SetGroupVolume(std::string_view group, float volume) {
    GameFramework& framework = GameFramework::Instance();
    if (group.empty() || !framework.Sound().HasSoundGroup(group)) return;
    framework.Sound().SetVolume(group, volume);
    framework.Setting().SetFloat(fmt::format("Setting.{}Volume", group), volume);
    framework.Setting().Save();
}

// The asset id of each music loop and the clip the content compiler renders from its tune.
constexpr std::pair<int, std::string_view> kMusicClips[] = {{70001, "Sounds/home"}};

} // namespace

std::string& ProcedureLaunch::PackStore() {
    static std::string store;
    return store;
}

const std::string& ProcedureLaunch::SessionID() {
    static const std::string id = NewUuid();
    return id;
}

void ProcedureLaunch::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    (void)SessionID();
    // Over content packs the read-only store is opened before anything is read from it.
    if (!PackStore().empty() && !ResourcePacks::Instance().Initialized()) {
        GameFramework::Instance().Base().SetResourceLoadMode(ResourceLoadMode::AssetPack);
        if (!ResourceExtension::InitPackMode(PackStore())) GameFramework::Instance().Base().SetResourceLoadMode(ResourceLoadMode::Editor);
    }
    GameEntry::BuiltinData().InitBuildInfo();
    InitLanguageSettings();
    // The resource variant applies to packs only; the compiled folder has one variant.
    InitSoundSettings();
    GameEntry::BuiltinData().InitDefaultDictionary();
    InputManager::Instance().Init();
    // The text settings shipped with the app: the game font every label falls back to.
    if (!Font::Default()) TextRenderSetup::LoadSettings();
    ResUpdateManager::Instance().Boot = BootType::Cold;
    LumoIAPManager::Instance().Initilize();
}

void ProcedureLaunch::InitLanguageSettings() {
    GameFramework& framework = GameFramework::Instance();
    // A language whose dictionary the build does not ship counts as unsupported.
    GameLanguage::ApplyStartLanguage(framework.Base(), framework.Setting(), framework.Localization(), [](Language language) {
        return GameFramework::Instance().Resource().HasAsset(DesignDataLoads::DictionaryAssetOf(language), AssetKind::Text);
    });
}

void ProcedureLaunch::InitSoundSettings() {
    // The rendered music clips have no asset-table entries (the table lists templates and
    // pictures), so the asset ids the "Sound" rows name are bound to their clips here.
    for (const auto& [assetId, clip] : kMusicClips) SoundExtension::RegisterAsset(assetId, std::string(clip));
    SettingComponent& settings = GameFramework::Instance().Setting();
    MuteGroup("Music", settings.GetBool("Setting.MusicMuted", false));
    SetGroupVolume("Music", 1.f);
    MuteGroup("Sound", settings.GetBool("Setting.SoundMuted", false));
    SetGroupVolume("Sound", 1.f);
    MuteGroup("UISound", true);
    SetGroupVolume("UISound", 1.f);
}

void ProcedureLaunch::OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    // Packaged resources need their own initialisation; the compiled folder (editor mode) does not.
    const bool packageMode = ResourceExtension::PackMode();
    if (GameFramework::Instance().Base().GetResourceLoadMode() != ResourceLoadMode::Editor && packageMode)
        owner.ChangeState<ProcedureInitResources>();
    else
        owner.ChangeState<ProcedureSplash>();
}

void ProcedureInitResources::OnEnter(ProcedureFsm& owner) {
    ProcedureBase::OnEnter(owner);
    // The packs were opened as the launch began (the first font is read from them); what they hold
    // stays as the read-only store says until the first check.
    m_InitResourcesComplete = ResourcePacks::Instance().Initialized();
}

void ProcedureInitResources::OnUpdate(ProcedureFsm& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    if (m_InitResourcesComplete) owner.ChangeState<ProcedureSplash>();
}

} // namespace brindle
