/*
 * Runs the part loader on story files held in memory and checks both outcomes: a linked part with
 * its texts and the kinds it uses, or no part and a list of issues with file and line. Small
 * builders put JSON together from speeches and scenes, and a fake environment answers which files,
 * pictures, templates and rigs exist. Two further tests go past the loader: one marks skip areas
 * on a loaded part, the other drives the JSON parser directly.
 */
#include "game/story/assets/LegendPartLoader.h"
#include "game/story/assets/StoryJson.h"
#include "game/story/stage/LegendPartUI.h"

#include <gtest/gtest.h>

#include <map>

namespace brindle::test {

namespace {

// A hero with a picture for the normal status and no rig. She has to be used with needInherit
// false, and asking for another status, such as sad, is an error.
const char* kHero = R"({"heroID": 7, "heroName": {"en": "Pip", "es": "Pip"},
  "statusList": [{"statusName": "normal", "statusSprite": "Art/story/cast/pip"}]})";

// A character who wears the player's look: a rig, and a dressing per status.
const char* kRigHero = R"({"heroID": 8, "heroName": {"en": "Nia", "es": "Nia"}, "inheritPrefab": "story/rigs/Nia", "preferStatusConfig": true,
  "statusList": [{"statusName": "normal", "inheritBaseSkin": "Pose", "inheritAdditionalSkins": ["Face", "Hair"],
                  "inheritReplaceSkins": [{"originSkin": "Hair", "replaceSkin": "HairWet"}], "limitedKeyWords": ["Top"]},
                 {"statusName": "laugh", "statusSprite": "Art/story/cast/nia_laugh"}]})";

// A story folder in memory.
struct Folder {
    // A reference such as @pip is looked up as heroes/pip.json, so these two entries are the
    // heroes a part can name.
    std::map<std::string, std::string> files{{"heroes/pip.json", kHero}, {"heroes/nia.json", kRigHero}};

    // Stores the text as parts/p.json, replacing the part of an earlier call, and loads it. The
    // name p matters: it goes into the text keys, and issues are expected to name this path.
    LegendLoadResult Load(const std::string& part) {
        files["parts/p.json"] = part;
        LegendLoadEnv env;
        // The lambda captures this folder, which is fine because the loader is a temporary that is
        // gone before Load returns. An unknown path gives nullopt, which is how @nobody becomes a
        // dangling hero.
        env.read = [this](const std::string& path) -> std::optional<std::string> {
            auto it = files.find(path);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
        // A picture exists when its path starts with Art/story/, so cases can invent names freely
        // there, while Pics/none is reported as missing.
        env.spriteExists = [](const std::string& sprite) { return sprite.starts_with("Art/story/"); };
        // Named templates are listed one by one and three folders are accepted whole, so a
        // component's default template under story/components/ is found without being listed.
        env.templateExists = [](const std::string& path) {
            return path == "story/prefabs/LegendMail" || path == "story/prefabs/LegendPhoneShake" || path == "story/prefabs/LegendDress" ||
                   path == "story/prefabs/LegendDressChange" || path.starts_with("story/rigs/") ||
                   path.starts_with("story/components/") ||
                   path.starts_with("fx/");
        };
        // One rig file exists; another path, such as rigs/none/none.rig, is dangling.
        env.rigExists = [](const std::string& path) { return path == "rigs/pip/pip.rig"; };
        return LegendPartLoader(env).Load("parts/p.json");
    }
};

// Builds a valid speech with a dialog in both languages. The raw string holds a line break before
// "dialog", so whatever is passed as extra lands on the second line of the speech, and the error
// cases count on that. Extra has to begin with a comma, because it follows a finished field.
std::string Speech(const std::string& id, const std::string& extra = "") {
    return R"({"id": ")" + id + R"(", "foreground": {"hero": "@pip", "needInherit": false},
      "dialog": {"text": {"en": "Hi", "es": "Hola"}})" + extra + "}";
}

std::string Part(const std::string& speeches, const std::string& sceneExtra = "") {
    return R"({"scenes": [{"id": "a", "background": "Art/story/places/x")" + sceneExtra + R"(, "speechs": [)" + speeches + "]}]}";
}

} // namespace

TEST(StoryFile, ReadsScenesSpeechesDefaultsAndJumps) {
    Folder folder;
    // Jumps are written as scene/speech. One points forward to a scene not yet read and the other
    // points back, so targets can only be resolved once the scenes are known.
    const std::string source = R"({"scenes": [
      {"id": "a", "transition": "BlackFade", "speechs": [)" + Speech("one", R"(, "nextSpeech": "b/three")") + "," + Speech("two") + R"(]},
      {"id": "b", "speechs": [)" + Speech("three", R"(, "nextSpeech": "a/one")") + R"(]}]})";
    const LegendLoadResult result = folder.Load(source);
    ASSERT_TRUE(result.errors.empty()) << result.errors.front().Text();
    ASSERT_TRUE(result.part);
    const LegendPart& part = *result.part;
    ASSERT_EQ(part.scenes.size(), 2u);
    EXPECT_EQ(part.scenes[0]->transition, LegendTransitionType::BlackFade);
    // The scene names no music and the speeches no interval or close-up time, so this value and
    // the two below are the loader's defaults.
    EXPECT_EQ(part.scenes[0]->bgmId, 1002);
    const LegendSpeech& one = *part.scenes[0]->speechs[0];
    EXPECT_FLOAT_EQ(one.autoPlayInterval, 1.2f);
    EXPECT_EQ(one.foreground->closeUpLiveTime, 1);
    EXPECT_EQ(one.foreground->hero->heroID, 7);
    EXPECT_EQ(one.nextSpeech.lock(), part.scenes[1]->speechs[0]);
    // A loop back to the first speech resolves too, and frees with the part (weak references).
    EXPECT_EQ(part.scenes[1]->speechs[0]->nextSpeech.lock(), part.scenes[0]->speechs[0]);
    // Texts carry stable keys in both languages.
    ASSERT_EQ(result.texts.size(), 3u);
    EXPECT_EQ(result.texts[0].english, "Hi");
    EXPECT_EQ(result.texts[0].spanish, "Hola");
    // The key can be worked out again from the part name, the place "one/text" and the field, so
    // it does not depend on the order of loading.
    EXPECT_EQ(result.texts[0].key, LegendPartLoader::TextKey("p", "one/text", "text"));
    // Both speeches say "Hi", so the key has to come from the place of the text and not from its
    // words.
    EXPECT_NE(result.texts[0].key, result.texts[1].key);
    EXPECT_GE(result.texts[0].key, LegendPartLoader::kFirstTextKey);
    // The part should be the sole owner of its scenes. This weak reference is taken before the
    // part is dropped and must be expired afterwards; another shared owner would keep the scene
    // alive.
    std::weak_ptr<LegendScene> scene = part.scenes[0];
    LegendLoadResult moved = std::move(const_cast<LegendLoadResult&>(result));
    moved.part.reset();
    EXPECT_TRUE(scene.expired());
}

// One refused file: the message is a fragment to search for in the issues, and the line is where
// that issue must point, with 0 for a file that has no content to point at.
struct BrokenFile {
    const char* name;
    std::string source;
    int line;
    const char* message;
};

TEST(StoryFile, RefusesBrokenFilesByLine) {
    const BrokenFile kCases[] = {
        {"unknown field", Part(Speech("s", R"(, "colour": 3)")), 2, "has no field \"colour\""},
        {"wrong type", Part(Speech("s", R"(, "isAutoEnd": "yes")")), 2, "\"isAutoEnd\" must be true or false"},
        {"repeated id", Part(Speech("s") + "," + Speech("s")), 2, "the speech id \"s\" is repeated"},
        {"dangling speech", Part(Speech("s", R"(, "nextSpeech": "a/none")")), 2, "names no speech of this file"},
        {"jump outside the file", Part(Speech("s", R"(, "nextSpeech": "other.json#x")")), 2, "jumps outside this file"},
        {"dangling hero", Part(R"({"id": "s", "foreground": {"hero": "@nobody", "needInherit": false}, "dialog": {"text": {"en": "a", "es": "b"}}})"), 1,
         "names the hero \"@nobody\""},
        {"missing picture", R"({"scenes": [{"id": "a", "background": "Pics/none", "speechs": [)" + Speech("s") + "]}]}", 1,
         "names the picture \"Pics/none\", which the art does not have"},
        {"transition outside the three", Part(Speech("s"), R"(, "transition": "Wipe")"), 1, "\"transition\" is \"Wipe\", which is none of None, BlackFade, WhiteFade"},
        {"missing language", Part(R"({"id": "s", "foreground": {"needInherit": false}, "dialog": {"type": "Narration", "text": {"en": "a"}}})"), 1,
         "misses its Spanish (\"es\") text"},
        {"kind the template does not take", Part(R"({"id": "s", "foreground": {"type": "Prefab", "prefab": "story/prefabs/LegendMail", "prefabData": {"kind": "LegendTransition", "content": {"en": "a", "es": "b"}}}})"),
         1, "takes no data of kind \"LegendTransition\""},
        {"empty video path", Part(R"({"id": "s", "isAutoEnd": true, "autoEndTime": 1, "foreground": {"type": "Video"}})"), 1, "needs its \"videoClipPath\""},
        {"speech that cannot end", Part(R"({"id": "s", "foreground": {"type": "GIF", "gifPath": "Video/a.gif"}})"), 1, "shows a GIF and cannot end"},
        {"no foreground and no way out", Part(R"({"id": "s"})"), 1, "has no foreground and cannot end"},
        {"status without its picture", Part(R"({"id": "s", "foreground": {"hero": "@pip", "needInherit": false, "status": "sad"}, "dialog": {"text": {"en": "a", "es": "b"}}})"), 1,
         "has no picture for the status \"sad\""},
        {"picture-only hero inheriting a look", Part(R"({"id": "s", "foreground": {"hero": "@pip"}, "dialog": {"text": {"en": "a", "es": "b"}}})"), 1,
         "need \"needInherit\": false"},
        {"malformed text", "{\"scenes\": [\n{\"id\": }]}", 2, "a value was expected"},
        {"empty file", "  \n", 0, "the story file is empty"},
        {"component of no kind", Part(Speech("s", R"(, "componentList": [{"kind": "LegendConfetti"}])")), 2,
         "\"LegendConfetti\" is no kind of component"},
        {"component template of another kind",
         Part(Speech("s", R"(, "componentList": [{"kind": "LegendSubtitle", "obj": "story/components/LegendPhoneCall"}])")), 2,
         "takes no component of kind \"LegendSubtitle\""},
        {"call without its length", Part(Speech("s", R"(, "componentList": [{"kind": "LegendPhoneCall", "heroName": "Pip"}])")), 2,
         "needs its \"speechNum\""},
        {"dangling rig", Part(Speech("s", R"(, "componentList": [{"kind": "LegendSkeletonMask", "skelData": "rigs/none/none.rig"}])")), 2,
         "names the rig \"rigs/none/none.rig\""},
        {"template holding its own content given data",
         Part(R"({"id": "s", "foreground": {"type": "Prefab", "prefab": "story/prefabs/LegendPhoneShake", "prefabData": {"kind": "LegendMail"}}})"), 1,
         "holds its own content and takes no \"prefabData\""},
        {"outfit choice of a makeover heroine",
         Part(R"({"id": "s", "foreground": {"type": "Prefab", "prefab": "story/prefabs/LegendDress", "prefabData": {"kind": "LegendDress", "heroId": 6101,
              "selections": [{"skinList": [1]}, {"skinList": [2]}]}}})"), 1, "is a heroine of the makeover"},
        {"outfit choice without its other way",
         Part(R"({"id": "s", "foreground": {"type": "Prefab", "prefab": "story/prefabs/LegendDress", "prefabData": {"kind": "LegendDress", "heroId": 101,
              "selections": [{"skinList": [1, 2.5]}]}}})"), 1, "needs two \"selections\""},
        {"wearer of a look the part does not rig", Part(R"({"id": "s", "foreground": {"hero": "@nia", "inheritHeroId": 6101}, "dialog": {"text": {"en": "a", "es": "b"}}})"), 1,
         "the part's \"inheritHeroList\" must name her"},
        {"rigged hero in her picture without one", R"({"inheritHeroList": ["@nia"], "scenes": [{"id": "a", "speechs": [
           {"id": "s", "foreground": {"hero": "@nia", "needInherit": false, "status": "sad"}, "dialog": {"text": {"en": "a", "es": "b"}}}]}]})", 2,
         "has no picture for the status \"sad\""},
        {"reveal without its after look", Part(R"({"id": "s", "foreground": {"type": "Prefab", "prefab": "story/prefabs/LegendDressChange",
              "prefabData": {"kind": "LegendDressChange", "heroBefore": "@nia", "inheritHeroId": 8}}})"), 2, "needs its \"heroBefore\" and \"heroAfter\""},
        {"rig background without its rig", Part(Speech("s"), R"(, "needInheritBackground": true, "inheritBgType": "Skeleton", "blurBackground": true)"), 1,
         "needs its \"inheritBgPrefab\""},
        {"captured look of nobody", Part(Speech("s"), R"(, "needInheritBackground": true)"), 1, "needs the \"inheritBgAssetId\""},
        {"picture close-up without its picture",
         Part(R"({"id": "s", "foreground": {"type": "CloseUp", "hero": "@pip", "needInherit": false}, "dialog": {"text": {"en": "a", "es": "b"}}})"), 1,
         "needs its \"closeUp\" picture, unless its hero wears the look"},
        {"template missing its data", Part(R"({"id": "s", "foreground": {"type": "Prefab", "prefab": "story/prefabs/LegendMail"}})"), 1,
         "needs its \"prefabData\" of kind \"LegendMail\""},
    };
    for (const BrokenFile& c : kCases) {
        // A new folder for each case, so a part or hero file from one cannot affect the next.
        Folder folder;
        const LegendLoadResult result = folder.Load(c.source);
        // An error means no part at all, so a caller never gets one that is partly linked.
        EXPECT_FALSE(result.part) << c.name;
        // This has to stop the test, because the failure text below reads the first issue.
        ASSERT_FALSE(result.errors.empty()) << c.name;
        // One mistake may raise several issues, so the wanted message may stand anywhere in the
        // list.
        const auto found = std::find_if(result.errors.begin(), result.errors.end(), [&](const LegendLoadIssue& issue) {
            return issue.message.find(c.message) != std::string::npos;
        });
        ASSERT_NE(found, result.errors.end()) << c.name << ": " << result.errors.front().Text();
        EXPECT_EQ(found->line, c.line) << c.name << ": " << found->Text();
        EXPECT_EQ(found->file, "parts/p.json") << c.name;
    }
}

TEST(StoryFile, ReadsSpeechComponentsWithTheirTemplates) {
    Folder folder;
    // A ringing call ends its first speech on a tap, so a speech with only a call and no box can end.
    const std::string ring = R"({"id": "ring", "componentList": [
        {"kind": "LegendPhoneCall4Group", "heroName": "Pip", "heroHead": "Art/story/cast/pip", "speechNum": 3,
         "otherHeroHead": ["Art/story/cast/a", "Art/story/cast/b"], "npcSkelData": "rigs/pip/pip.rig", "npcSkinData": ["Look_Pip"]},
        {"kind": "LegendSubtitle", "delay": 0.5, "SubtitleList": [{"text": {"en": "Hi", "es": "Hola"}, "delayTime": 1, "duration": 2}]},
        {"kind": "LegendFxMask", "fx": "fx/confetti", "speechNum": 2, "pos": [0, 120]}]})";
    // The second speech gives its component list as an empty array, which must load as an empty
    // list and not be refused.
    const LegendLoadResult result = folder.Load(Part(ring + "," + Speech("two", R"(, "componentList": [])")));
    ASSERT_TRUE(result.part) << result.errors.front().Text();
    const auto& speeches = result.part->scenes[0]->speechs;
    const auto& components = speeches[0]->componentList;
    ASSERT_EQ(components.size(), 3u);
    // Components are held by their base type. The cast gives null when the loader built another
    // kind, and the assert after it stops the test before the pointer is used.
    const auto* call = dynamic_cast<const LegendPhoneCall4Group*>(components[0].get());
    ASSERT_TRUE(call);
    EXPECT_EQ(call->obj, "story/components/LegendPhoneCall4Group");   // the kind's own template when none is named
    // The JSON names no call type, so a received call is the default.
    EXPECT_EQ(call->phoneCallType, LegendPhoneCall::PhoneCallType::ReceiveCall);
    EXPECT_EQ(call->otherHeroHead.size(), 2u);
    EXPECT_EQ(call->npcSkinData, std::vector<std::string>{"Look_Pip"});
    const auto* subtitles = dynamic_cast<const LegendSubtitle*>(components[1].get());
    ASSERT_TRUE(subtitles);
    EXPECT_FLOAT_EQ(subtitles->delay, 0.5f);
    ASSERT_EQ(subtitles->SubtitleList.size(), 1u);
    EXPECT_FLOAT_EQ(subtitles->SubtitleList[0].duration, 2.f);
    // Subtitle lines are texts of the story too, so each needs an id to be looked up by language;
    // zero would mean it was never given one.
    EXPECT_NE(subtitles->SubtitleList[0].textLocalizationId, 0);
    const auto* fx = dynamic_cast<const LegendFxMask*>(components[2].get());
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->pos.y, 120.f);
    EXPECT_TRUE(speeches[1]->componentList.empty());
    // The loader also notes which features a part uses, as readable names. A call's entry includes
    // its type and whether it is a group call.
    EXPECT_TRUE(result.kinds.contains("phone call ReceiveCall group"));
    EXPECT_TRUE(result.kinds.contains("component LegendSubtitle"));
}

TEST(StoryFile, ReadsInheritedLooksRevealsAndCapturedBackgrounds) {
    Folder folder;
    // The part lists @nia in inheritHeroList because a hero who wears a look must be rigged by the
    // part; without the entry the loader refuses the speech. The status "surprised" is not among
    // her statuses, and is accepted since she is not shown by a picture here.
    const std::string source = R"({"inheritHeroList": ["@nia"], "scenes": [{"id": "a", "needInheritBackground": true, "inheritBgAssetId": 6106, "speechs": [
      {"id": "worn", "foreground": {"hero": "@nia", "inheritHeroId": 6101, "status": "surprised", "skeletonAnim": "Twirl",
                                    "inheritMaskHorizontal": [20, -30], "inheritMaskVertical": [400, 0]},
       "dialog": {"text": {"en": "a", "es": "b"}}},
      {"id": "close", "foreground": {"type": "CloseUp", "hero": "@nia", "inheritHeroId": 6101, "closeUpWidth": 700},
       "dialog": {"text": {"en": "a", "es": "b"}}},
      {"id": "reveal", "foreground": {"type": "Prefab", "prefab": "story/prefabs/LegendDressChange", "needInherit": false,
       "prefabData": {"kind": "LegendDressChange", "heroBefore": "@nia", "heroAfter": "@nia", "inheritHeroId": 8}}}]}]})";
    const LegendLoadResult result = folder.Load(source);
    ASSERT_TRUE(result.part) << result.errors.front().Text();
    const LegendPart& part = *result.part;
    ASSERT_EQ(part.inheritHeroList.size(), 1u);
    const LegendHero& nia = *part.inheritHeroList[0];
    EXPECT_TRUE(nia.HasRig());
    EXPECT_TRUE(nia.preferStatusConfig);
    const LegendHero::Status* normal = nia.FindStatus(LegendHeroStatus::normal);
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->inheritBaseSkin, "Pose");
    EXPECT_EQ(normal->inheritAdditionalSkins, (std::vector<std::string>{"Face", "Hair"}));
    ASSERT_EQ(normal->inheritReplaceSkins.size(), 1u);
    EXPECT_EQ(normal->inheritReplaceSkins[0].replaceSkin, "HairWet");
    EXPECT_EQ(normal->limitedKeyWords, std::vector<std::string>{"Top"});
    // A rigged hero's status may go without a picture; her speeches wear the look, no picture asked.
    const LegendForeground& worn = *part.scenes[0]->speechs[0]->foreground;
    // The speech leaves needInherit out, so wearing the look is the default. That is why speeches
    // with a picture-only hero have to turn it off.
    EXPECT_TRUE(worn.needInherit);
    EXPECT_EQ(worn.inheritHeroId, 6101);
    EXPECT_EQ(worn.skeletonAnim, "Twirl");
    // The pairs keep their order and sign: a negative second value, -30 here, is read as it
    // stands.
    EXPECT_EQ(worn.inheritMaskHorizontal, Vec2(20.f, -30.f));
    EXPECT_EQ(worn.inheritMaskVertical, Vec2(400.f, 0.f));
    // Her close-up is her rig too, so it needs no picture.
    EXPECT_TRUE(part.scenes[0]->speechs[1]->foreground->closeUp.empty());
    // The prefab data is stored by its base type, and the kind named in the JSON decides which
    // type is built. The cast gives null for another kind.
    const auto change = std::dynamic_pointer_cast<const LegendDressChange>(part.scenes[0]->speechs[2]->foreground->prefabData);
    ASSERT_TRUE(change);
    // Compares pointers, not contents: the hero list and the reveal must share one object, so a
    // change to the hero is seen from both.
    EXPECT_EQ(change->heroBefore, part.inheritHeroList[0]) << "one record per hero file";
    EXPECT_EQ(change->inheritHeroId, 8);
    EXPECT_TRUE(part.scenes[0]->needInheritBackground);
    EXPECT_EQ(part.scenes[0]->inheritBgAssetId, 6106);
    EXPECT_TRUE(result.kinds.contains("inherited look"));
    EXPECT_TRUE(result.kinds.contains("captured-look background"));
}

// The area runs from its start up to, but not including, its end. From a/two to b/four, the
// speeches two and three get the button, one lies before the area, and four has none because it is
// where the skip lands.
TEST(StoryFile, SkipAreasMarkSpeechesAcrossScenes) {
    Folder folder;
    const std::string source = R"({"skipAreaList": [{"start": "a/two", "end": "b/four"}], "scenes": [
      {"id": "a", "speechs": [)" + Speech("one") + "," + Speech("two") + R"(]},
      {"id": "b", "speechs": [)" + Speech("three") + "," + Speech("four") + R"(]}]})";
    LegendLoadResult result = folder.Load(source);
    ASSERT_TRUE(result.part) << result.errors.front().Text();
    // Loading alone is not enough for this: the skip marks are filled in by this second step,
    // which changes the part, so the result is not const here.
    LegendPartUI::InitSpeechData(*result.part);
    const auto& a = result.part->scenes[0]->speechs;
    const auto& b = result.part->scenes[1]->speechs;
    EXPECT_FALSE(a[0]->HasSkipButton);
    EXPECT_TRUE(a[1]->HasSkipButton);
    EXPECT_TRUE(b[0]->HasSkipButton);
    EXPECT_FALSE(b[1]->HasSkipButton);
    // The target is the end speech of the area, held weakly like the other links between speeches,
    // so it has to be locked before it is compared.
    EXPECT_EQ(a[1]->SkipTargetSceneAndSpeech.speech.lock(), b[1]);
    EXPECT_EQ(b[0]->TheScene.lock(), result.part->scenes[1]);
}

} // namespace brindle::test

namespace brindle::test {

TEST(StoryFile, DecodesEscapesAndRefusesALoneSurrogate) {
    StoryJson json;
    std::string error;
    int line = 0;
    ASSERT_TRUE(StoryJson::Parse(R"({"a": "caf\u00e9 \ud83d\ude00\n"})", json, error, line)) << error;
    EXPECT_EQ(json.Member("a")->text, "caf\xC3\xA9 \xF0\x9F\x98\x80\n");
    EXPECT_FALSE(StoryJson::Parse("{\n\"a\": \"\\ud83d\"}", json, error, line));
    EXPECT_EQ(line, 2);
}

} // namespace brindle::test
