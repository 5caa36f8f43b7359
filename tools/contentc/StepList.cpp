/*
 * Builds the list of steps, whose order in the vector is the order they run in.
 */
#include "StepList.h"

#include "ArchivesStep.h"
#include "AssetTableStep.h"
#include "AtlasesStep.h"
#include "BuildInfoStep.h"
#include "MergeMapStep.h"
#include "EmojiStep.h"
#include "FontsStep.h"
#include "GlobalConfigStep.h"
#include "GuidesStep.h"
#include "IapSettingsStep.h"
#include "LevelsStep.h"
#include "PicturesStep.h"
#include "RigsStep.h"
#include "SoundsStep.h"
#include "StoryStep.h"
#include "TablesStep.h"
#include "TaskFilesStep.h"
#include "TemplatesStep.h"
#include "TestMediaStep.h"
#include "TextsStep.h"

namespace brindle {

// Each call makes new step objects owned by the returned list, so what a step keeps between its
// methods, such as the rigs RigsStep loads, is not shared between two lists. A new step has to be
// added here, after those whose facts it needs.
std::vector<std::unique_ptr<Step>> MakeSteps() {
    std::vector<std::unique_ptr<Step>> steps;
    // The steps are pushed one by one because a unique_ptr can only be moved, and the elements of
    // an initializer list cannot be moved from.
    steps.push_back(std::make_unique<TextsStep>());
    steps.push_back(std::make_unique<FontsStep>());
    steps.push_back(std::make_unique<PicturesStep>());
    steps.push_back(std::make_unique<AtlasesStep>());
    steps.push_back(std::make_unique<EmojiStep>());
    steps.push_back(std::make_unique<TemplatesStep>());
    steps.push_back(std::make_unique<TablesStep>());
    steps.push_back(std::make_unique<TaskFilesStep>());
    steps.push_back(std::make_unique<StoryStep>());
    steps.push_back(std::make_unique<RigsStep>());
    steps.push_back(std::make_unique<SoundsStep>());
    steps.push_back(std::make_unique<TestMediaStep>());
    steps.push_back(std::make_unique<GuidesStep>());
    steps.push_back(std::make_unique<AssetTableStep>());
    steps.push_back(std::make_unique<GlobalConfigStep>());
    steps.push_back(std::make_unique<IapSettingsStep>());
    steps.push_back(std::make_unique<LevelsStep>());
    steps.push_back(std::make_unique<BuildInfoStep>());
    steps.push_back(std::make_unique<MergeMapStep>());
    steps.push_back(std::make_unique<ArchivesStep>());
    return steps;
}

} // namespace brindle
