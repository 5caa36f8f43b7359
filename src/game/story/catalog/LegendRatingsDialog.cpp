/*
 * Shows one episode's rating and posts the star the player taps. Opening resets the state and
 * reads the row from the form parameters, and a tap sends the score through LegendManager. The
 * reply closes the dialog and shows a toast, so another attempt means opening the dialog again.
 */
#include "game/story/catalog/LegendRatingsDialog.h"

#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRLegendTaskInfo.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIManager.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <fmt/format.h>

#include <limits>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LegendRatingsDialog, "LegendRatingsDialog", [](FieldList<LegendRatingsDialog>&) {});

namespace {
// The zero is a fixed part of the name: 3 gives "Star03". The scheme holds for single digits.
std::string StarTag(int n) { return fmt::format("Star0{}", n); }
std::string StarImageTag(int n) { return fmt::format("StarImg0{}", n); }
} // namespace

LegendRatingsDialog::LegendRatingsDialog() {
    for (int n = 1; n <= kStars; ++n)
        HandleClick(StarTag(n), [this, n](Node*) {
            // n is captured by value for each star, so star 4 sends 40 and lights four stars.
            // Later taps are ignored once a rating is on its way.
            if (m_rated) return;
            Ratings(n * 10);
            UpdateStars(n);
        });
    HandleClick("CloseBtn", [this](Node*) { OnClick_CloseBtn(); });
}

void LegendRatingsDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Reset on each opening, so a dialog object that is shown again accepts a new rating and keeps
    // no row from before.
    m_rated = false;
    model = nullptr;
    if (m_Params)
        if (const std::any* value = m_Params->GetObjectParams("Model"))
            if (const auto* row = std::any_cast<std::shared_ptr<const DRLegendTaskInfo>>(value)) model = *row;
    UpdateStars(0);
    if (!model) return;
    ratingsData = LegendManager::Instance().GetRatingsData(model->ShowPartIdx());
    if (auto* cover = GetRef<Image>("Cover")) cover->SetSprite(Sprites::Find("LegendCatalog/" + model->PartImage()));
    if (auto* title = GetRef<Label>("Story_Title")) title->SetText(LocalizationUtils::GetString(model->TitleId(), model->Title()));
    if (auto* episode = GetRef<Label>("EP_Title")) {
        const std::string pattern = LocalizationUtils::GetString(kEpisodeKey, "Episode {0}");
        std::string text = pattern;
        // Replaces the first "{0}" by hand: "Episode {0}" with 12 gives "Episode 12". A
        // translation without the placeholder is shown unchanged.
        if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(model->ShowPartIdx()));
        episode->SetText(text);
    }
    if (auto* score = GetRef<Label>("RatingsTxt")) score->SetText(fmt::format("{:.1f}", ratingsData.score * 0.1));
    if (auto* bar = GetRef<Image>("RatingsStarFg")) bar->SetFillAmount(ratingsData.score * 0.1f / 5.f);
}

void LegendRatingsDialog::UpdateStars(int idx) {
    for (int n = 1; n <= kStars; ++n)
        if (Node* star = GetRef(StarImageTag(n))) star->SetActive(n <= idx);
}

void LegendRatingsDialog::Ratings(int score) {
    // Without a row nothing is sent and m_rated stays false.
    if (!model) return;
    m_rated = true;
    UIManager::ShowLoading(false, std::numeric_limits<float>::max());
    Ref<LegendRatingsDialog> self(*this);
    LegendManager::Instance().Rate(model->ShowPartIdx(), score, [self](bool sent) {
        // Loading is closed before the dialog is checked, so the loading form goes away even if
        // the dialog no longer exists.
        UIManager::CloseLoading();
        if (LegendRatingsDialog* dialog = self.TryGet()) dialog->Close();
        UIManager::Toast(sent ? LocalizationUtils::GetString(kSubmittedKey, "Submitted")
                              : LocalizationUtils::GetString(kNotSentKey, "Your rating was not sent. Please try again."));
    });
}

} // namespace brindle
