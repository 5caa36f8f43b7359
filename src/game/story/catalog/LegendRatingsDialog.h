// The rating dialog of a finished episode (form 10657): its cover, title, episode number and
// average, and five stars; a tap on star n posts n x 10 for the episode behind the loading form.
// A post the server refused says so instead of claiming it was submitted.
#pragma once

#include "game/story/LegendManager.h"
#include "game/ui/BaseDialog.h"

#include <memory>

namespace brindle {

class DRLegendTaskInfo;

class LegendRatingsDialog : public BaseDialog {
public:
    static constexpr int kEpisodeKey = 82;
    static constexpr int kSubmittedKey = 16014;
    static constexpr int kNotSentKey = 16010;
    static constexpr int kStars = 5;

    LegendRatingsDialog();
    std::string_view TypeName() const override { return "LegendRatingsDialog"; }

    void UpdateStars(int idx);
    void Ratings(int score);
    void OnClick_CloseBtn() { Close(); }

    std::shared_ptr<const DRLegendTaskInfo> model;
    LegendRatingsData ratingsData;

protected:
    void OnOpen(const UserData& userData) override;

private:
    bool m_rated = false;
};

} // namespace brindle
