// The built-in conditions of `until` and `expect`: shown text, node states, labels, log lines,
// loaded scenes, preferences, sound and music.
#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveHooks.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace brindle {

namespace {

// Caps how many nodes a failed `no-text` names, so that a common word does not flood the message.
constexpr size_t kShownListLimit = 3;

DriveCheck Holds() { return {true, {}}; }
DriveCheck Fails(std::string detail) { return {false, std::move(detail)}; }

// The one node at a path, or why there is none.
Node* NodeAt(DriveContext& ctx, const std::string& path, std::string& why) {
    // A path can match several nodes; the first match is the one tested.
    const auto matches = ctx.Locator().Matches(TargetSpec{TargetSpec::Kind::Path, path});
    if (matches.empty()) {
        why = "no node " + path;
        return nullptr;
    }
    return matches.front().TryGet();
}

// A text as the script gives it: "words" as they stand, or @KEY for the dictionary's text of that
// key in the running language, looked up when the condition is tested.
struct ScriptText {
    std::string value;
    bool isKey = false;
    // A missing dictionary or key throws instead of returning a failed check, so `until` does not
    // keep waiting for a text that cannot be resolved.
    std::string Shown() const {
        if (!isKey) return value;
        if (!DriveHooks::lookupText) throw DriveError("@" + value + ": no dictionary is loaded");
        auto text = DriveHooks::lookupText(value);
        if (!text) throw DriveError("@" + value + ": the dictionary has no such key");
        return *text;
    }
    // Names the key, not its translation, so a message can be built without another lookup.
    std::string Describe() const { return isKey ? "@" + value : "\"" + value + "\""; }
};

ScriptText TextOrKey(DriveArgs& args) {
    const DriveWord* next = args.Peek();
    // Only an unquoted word with something after the @ is a key: @play gives the key `play`, while
    // "@play" in quotes is literal text and a lone @ is refused by Quoted below.
    if (next && !next->quoted && next->text.size() > 1 && next->text[0] == '@') {
        ScriptText key{args.Word("the text").substr(1), true};
        return key;
    }
    return ScriptText{args.Quoted("the text"), false};
}

// Like the other parsers here, this runs while the script is parsed and returns a test that runs
// later. The test captures its values by copy because it outlives the parse and `until` may call
// it many times.
DriveCondition ShownText(DriveArgs& args) {
    const ScriptText text = TextOrKey(args);
    args.End();
    return [text](DriveContext& ctx) {
        if (!ctx.Locator().ShownWithText(text.Shown()).empty()) return Holds();
        // Checked only after the search came back empty, to tell a missing text reader from a text
        // that is not on screen.
        if (!DriveHooks::textOf) return Fails("no text is readable here");
        return Fails("no shown text contains " + text.Describe());
    };
}

DriveCondition NoText(DriveArgs& args) {
    const ScriptText text = TextOrKey(args);
    args.End();
    return [text](DriveContext& ctx) {
        const auto shown = ctx.Locator().ShownWithText(text.Shown());
        if (shown.empty()) return Holds();
        std::string where;
        for (size_t i = 0; i < shown.size() && i < kShownListLimit; ++i)
            if (Node* n = shown[i].TryGet()) where += (where.empty() ? "" : ", ") + DriveLocator::Describe(*n);
        return Fails("shown by " + where);
    };
}

// The node must exist for every state, `hidden` included: a path that matches nothing fails
// instead of counting as hidden.
DriveCondition NodeState(DriveArgs& args) {
    const std::string path = args.Word("a node path");
    const std::string state = args.Choice({"active", "visible", "hidden", "enabled"});
    args.End();
    return [path, state](DriveContext& ctx) {
        std::string why;
        Node* node = NodeAt(ctx, path, why);
        if (!node) return Fails(why);
        if (state == "active") return node->ActiveInHierarchy() ? Holds() : Fails("inactive");
        if (state == "visible" || state == "hidden") {
            // An empty reason means the node is seen, so `visible` and `hidden` read the same
            // answer in opposite ways, and `visible` can report why it failed.
            why = ctx.Locator().HiddenReason(*node);
            if (state == "hidden") return why.empty() ? Fails("shown") : Holds();
            return why.empty() ? Holds() : Fails(why);
        }
        if (!node->ActiveInHierarchy()) return Fails("inactive");
        // With no hook set, being active in the hierarchy is enough to count as enabled.
        if (DriveHooks::interactable && !DriveHooks::interactable(*node)) return Fails("not interactable");
        return Holds();
    };
}

DriveCondition LabelText(DriveArgs& args) {
    const std::string path = args.Word("a node path");
    const ScriptText text = TextOrKey(args);
    args.End();
    return [path, text](DriveContext& ctx) {
        std::string why;
        Node* node = NodeAt(ctx, path, why);
        if (!node) return Fails(why);
        const auto shown = ctx.Locator().TextOf(*node);
        if (!shown) return Fails(path + " shows no text");
        // The whole text must be equal, unlike `text`, which looks for a part: a label showing
        // "Play now" fails against "Play".
        return *shown == text.Shown() ? Holds() : Fails(path + " shows \"" + *shown + "\"");
    };
}

DriveCondition LogLine(DriveArgs& args) {
    const std::string text = args.Quoted("the text");
    args.End();
    // Searches the lines kept since the context was built, so a line logged before this command
    // was reached also satisfies it.
    return [text](DriveContext& ctx) {
        return ctx.LogContains(text) ? Holds() : Fails("no log line contains \"" + text + "\"");
    };
}

DriveCondition NoLogLine(DriveArgs& args) {
    const std::string text = args.Quoted("the text");
    args.End();
    // Kept lines are not dropped, so once a matching line has been logged this cannot hold again,
    // however long `until` waits.
    return [text](DriveContext& ctx) {
        return ctx.LogContains(text) ? Fails("a log line contains \"" + text + "\"") : Holds();
    };
}

DriveCondition SceneLoaded(DriveArgs& args) {
    const std::string name = args.Word("a scene name");
    args.End();
    return [name](DriveContext&) {
        const Scene* scene = World::Instance().FindScene(name);
        // An unknown scene and one still loading get different messages, since waiting longer
        // helps with the second.
        if (!scene) return Fails("no scene " + name);
        return scene->IsLoaded() ? Holds() : Fails(name + " is still loading");
    };
}

DriveCondition Pref(DriveArgs& args) {
    const std::string key = args.Word("a preference key");
    const std::string value = args.Word("the value");
    args.End();
    return [key, value](DriveContext&) {
        if (!DriveHooks::prefOf) return Fails("no preference store is open");
        const auto stored = DriveHooks::prefOf(key);
        if (!stored) return Fails(key + " is not set");
        // Compared as text, not as numbers: a stored 5 matches `5` but not `05`.
        return *stored == value ? Holds() : Fails(key + " is " + *stored);
    };
}

DriveCondition Sound(DriveArgs& args) {
    const std::string id = args.Word("a sound id");
    args.End();
    return [id](DriveContext&) {
        if (!DriveHooks::soundPlaying) return Fails("no sound is readable here");
        return DriveHooks::soundPlaying(id) ? Holds() : Fails("sound " + id + " is not playing");
    };
}

DriveCondition Music(DriveArgs& args) {
    const std::string id = args.Word("a music id");
    args.End();
    return [id](DriveContext&) {
        if (!DriveHooks::currentMusic) return Fails("no music is readable here");
        const std::string playing = DriveHooks::currentMusic();
        if (playing == id) return Holds();
        // currentMusic gives an empty id when nothing plays, which needs its own wording.
        return Fails(playing.empty() ? "no music is playing" : "music " + playing + " is playing");
    };
}

} // namespace

// The names are the first words a script writes after `until` or `expect`; each parser reads only
// the words after its name.
void DriveBuiltins::AddConditions(DriveRegistry& registry) {
    registry.AddCondition("text", ShownText);
    registry.AddCondition("no-text", NoText);
    registry.AddCondition("node", NodeState);
    registry.AddCondition("label", LabelText);
    registry.AddCondition("log", LogLine);
    registry.AddCondition("no-log", NoLogLine);
    registry.AddCondition("scene", SceneLoaded);
    registry.AddCondition("pref", Pref);
    registry.AddCondition("sound", Sound);
    registry.AddCondition("music", Music);
}

} // namespace brindle
