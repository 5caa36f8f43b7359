// How the match event opens its screens: by form id with a parameter bag. Rules code calls this
// instead of the UI layer directly, so the event's rules run (and are tested) without screens;
// a test installs its own opener to see what would open.
#pragma once

#include "game/ui/GuiParams.h"

#include <functional>
#include <string>
#include <string_view>

namespace brindle::MatchForms {

using Opener = std::function<void(int formId, GuiParamsRef bag)>;

void Open(int formId, GuiParamsRef bag = {});
bool IsOpen(int formId);
void Close(int formId);
// Replaces the opener (an empty one restores the UI's); tests only.
void SetOpener(Opener opener);

// The current procedure's scene is the configured scene of that name ("Scene.Merge").
bool SceneIs(std::string_view configName);
// Stands for the current scene, by its configuration name (empty: the procedure's); tests only.
void SetSceneForTests(std::string configName);

} // namespace brindle::MatchForms
