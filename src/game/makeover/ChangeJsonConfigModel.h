// The makeover task file of one story step: its tasks in sections played one after another, the
// hero rig to build, the step's reward and what its end does.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

struct ChangeJsonConfigRowModel {
    int taskId = 0;
};

struct ChangeJsonConfigSectionModel {
    int num = 0;   // as the authors numbered it; not read
    std::vector<ChangeJsonConfigRowModel> list;
};

struct ChangeReplaceSkin {
    int origin = 0;
    int replace = 0;
};

class ChangeJsonConfigModel {
public:
    int sectionId = 0;
    std::vector<ChangeJsonConfigSectionModel> sections;
    bool showPartReveal = false;
    bool isToBeContinue = false;
    int heroAssetId = 0;
    int heroPoseId = 1;
    int heroInheritId = 0;
    std::vector<int> extraSkins;
    std::vector<int> defaultSkin;
    std::vector<ChangeReplaceSkin> replaceSkin;
    std::string title;
    std::string titleLocalId;
    int homeBg = 0;
    int homeBgAssetId = 0;
    std::string rewards;
    std::string activites;

    // The task file at a path under the art root; none when it is missing or empty, and when its
    // text does not read, which is logged with the path.
    // A task file's text as the game reads it; none, with the reason, when it is refused.
    static std::shared_ptr<const ChangeJsonConfigModel> Parse(std::string_view text, std::string& why);
    static std::shared_ptr<const ChangeJsonConfigModel> Load(std::string_view jsonPath);

    int GetTotalTask() const;
    // The activity ids the step unlocks; none when the text is empty.
    std::vector<int> GetUnlockActivitys() const;
};

} // namespace brindle
