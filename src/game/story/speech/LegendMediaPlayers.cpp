/*
 * Starts and stops the two kinds of moving picture. Playing wakes the view's node, stops whatever
 * its engine player was doing, gives the player a new asset and starts it; stopping clears that
 * asset and puts the node to sleep again. The animated picture also keeps a busy flag from the
 * moment it is started until its loading is over.
 */
#include "game/story/speech/LegendMediaPlayers.h"

#include "engine/object/Fields.h"
#include "engine/render/RawImage.h"
#include "engine/scene/Node.h"
#include "engine/video/GifPlayer.h"
#include "engine/video/VideoPlayer.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LegendVideoPlayer, "LegendVideoPlayer", [](FieldList<LegendVideoPlayer>& f) {
    f.Add("videoPlayer", &LegendVideoPlayer::videoPlayer).Add("videoImage", &LegendVideoPlayer::videoImage);
});
BRINDLE_REGISTER_COMPONENT(LegendGifPlayer, "LegendGifPlayer", [](FieldList<LegendGifPlayer>& f) { f.Add("gifImage", &LegendGifPlayer::gifImage); });

// ---- Video -----------------------------------------------------------------------------------

void LegendVideoPlayer::Play(const std::string& path, bool hasVolumn) {
    VideoPlayer* player = videoPlayer.TryGet();
    if (!player) return;
    GetNode().SetActive(true);
    player->Stop();
    player->video = AssetRef{path};
    // Sound is all or nothing: with false the clip still plays, at volume 0.
    player->volume = hasVolumn ? 1.f : 0.f;
    player->Play();
}

void LegendVideoPlayer::Hide() {
    if (VideoPlayer* player = videoPlayer.TryGet()) {
        player->Stop();
        // The pictures go with the clip: nothing of the video stays in memory once hidden.
        player->video = AssetRef{};
    }
    // Done outside the player check, so a view whose player is gone still drops its last frame and
    // goes inactive.
    if (RawImage* image = videoImage.TryGet()) image->texture = nullptr;
    GetNode().SetActive(false);
}

// ---- Animated picture ------------------------------------------------------------------------

void LegendGifPlayer::Play(const std::string& path) {
    GifPlayer* player = gifImage.TryGet();
    // Returns before anything is touched, so a refused call leaves the current picture as it was.
    if (m_mutex || !player || path.empty()) return;
    m_mutex = true;
    GetNode().SetActive(true);
    player->Stop();
    player->gif = AssetRef{path};
    player->Play();
    StartRoutine(LoadAndPlay());
}

Routine LegendGifPlayer::LoadAndPlay() {
    // A second picture asked for while this one loads is dropped.
    co_await Until([this] {
        const GifPlayer* player = gifImage.TryGet();
        // The player is looked up afresh at each check: a destroyed one ends the wait, as does any
        // state but Loading, so the busy flag cannot stay set for a player that is gone.
        return !player || player->State() != GifState::Loading;
    });
    m_mutex = false;
}

void LegendGifPlayer::Stop() {
    if (GifPlayer* player = gifImage.TryGet()) {
        player->Stop();
        player->gif = AssetRef{};
    }
    m_mutex = false;
    GetNode().SetActive(false);
}

} // namespace brindle
