// Lookups by asset id through the table's XML provider, and the file-name rules behind its ids.
#include "game/core/AssetFileInfo.h"
#include "game/core/AssetTable.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace brindle;

namespace {

// Checks how an asset id leads to names and paths. Text goes into the XML provider through Init,
// and lookups then go through AssetTable, which asks the providers registered with it. Provider
// and table are shared by the whole process, so each test has to leave them empty for the next.
// The last test covers ids taken from file names, which need no provider.
const char* const kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<AssetTable>
<AssetInfo AID="42" NWE="coin" GID="ab-cd-ef" BDN="ui\icons/main" RPA="Assets/GameMain/Resources/UI/Icons" EXT="PNG" />
<AssetInfo AID="42" NWE="second" GID="" BDN="" RPA="X" EXT="png" />
<AssetInfo AID="0043" NWE="padded" GID="" BDN="" RPA="X" EXT="png" />
<AssetInfo AID="44" NWE="plain" GID="" BDN="" RPA="Templates/UI" EXT="" />
<AssetInfo AID="45" NWE="Home" GID="" BDN="" RPA="Templates" EXT="prefab" />
<AssetInfo AID="46" NWE="split" GID=""
 BDN="b" RPA="Y" EXT="png" />
</AssetTable>)";

class CoreAssetTable : public ::testing::Test {
protected:
    // Unregistering takes the provider out of the table; clearing the instance lets the next Init
    // take effect. p is a reference to the shared slot, so assigning null empties the slot itself.
    void TearDown() override {
        if (auto& p = AssetTableXMLProvider::Instance()) {
            AssetTable::UnregisterProvider(p);
            p = nullptr;
        }
    }
};

TEST_F(CoreAssetTable, FindsRowsByIdWithTheTablesTextRules) {
    AssetTableXMLProvider::Init(kTable);
    const auto coin = AssetTable::AssetInfoByAssetID(42);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->NameWithoutExtension(), "coin");   // the first row of an id wins
    EXPECT_EQ(coin->Extension(), "png");               // matched without regard to case
    // The dashes are taken out of the GUID.
    EXPECT_EQ(coin->GUID(), "abcdef");
    // Both kinds of slash in the bundle name become underscores.
    EXPECT_EQ(coin->BundleName(), "ui_icons_main");
    EXPECT_EQ(coin->ProjectPath(), "Assets/GameMain/Resources/UI/Icons/coin.png");
    // The resource path starts after the "Resources/" folder and has no extension, unlike the
    // project path above.
    EXPECT_EQ(coin->ResourcePath(), "UI/Icons/coin");
    EXPECT_EQ(coin->Name(), "coin.png");
    EXPECT_EQ(AssetTable::AssetInfoByAssetID(42), coin);   // cached

    EXPECT_EQ(AssetTable::AssetInfoByAssetID(43), nullptr);   // "0043" is not 43
    const auto plain = AssetTable::AssetInfoByAssetID(44);
    ASSERT_TRUE(plain);
    // An empty extension adds no dot, so path and name end in plain "plain".
    EXPECT_EQ(plain->ProjectPath(), "Templates/UI/plain");
    EXPECT_EQ(plain->Name(), "plain");
    EXPECT_EQ(AssetTable::AssetInfoByAssetID(45)->ProjectPath(), "Templates/Home.prefab");
    // Attributes after a line break inside the tag are not read under their names.
    const auto split = AssetTable::AssetInfoByAssetID(46);
    ASSERT_TRUE(split);
    // Only the attribute right after the break is lost: BDN reads as empty, while RPA, later on
    // the same line, still gives "Y".
    EXPECT_EQ(split->BundleName(), "");
    EXPECT_EQ(split->ResourceDir(), "Y");
    EXPECT_EQ(AssetTable::AssetInfoByAssetID(999), nullptr);
    // The count is of rows and not of distinct ids: the second 42 and the padded "0043" are both
    // included.
    EXPECT_EQ(AssetTableXMLProvider::Instance()->CountOfAssetInfo(), 6);
}

TEST_F(CoreAssetTable, ASecondInitIsIgnoredUntilTheProviderIsDropped) {
    AssetTableXMLProvider::Init(kTable);
    AssetTableXMLProvider::Init(R"(<AssetTable><AssetInfo AID="42" NWE="other" /></AssetTable>)");
    EXPECT_EQ(AssetTable::AssetInfoByAssetID(42)->NameWithoutExtension(), "coin");

    // A refresh: unregister, drop, read the new text.
    AssetTable::UnregisterProvider(AssetTableXMLProvider::Instance());
    // The instance must be empty before Init, or the new text is ignored like the second one
    // above.
    AssetTableXMLProvider::Instance() = nullptr;
    AssetTableXMLProvider::Init(R"(<AssetTable><AssetInfo AID="42" NWE="other" /></AssetTable>)");
    // The answer "coin" was already looked up for this id, so this also shows that a cached row
    // does not outlive its provider.
    EXPECT_EQ(AssetTable::AssetInfoByAssetID(42)->NameWithoutExtension(), "other");
}

TEST_F(CoreAssetTable, ATextWithoutTheTableLogsAndAnswersNone) {
    Log::ExpectErrors(1);
    AssetTableXMLProvider::Init("<Other />");
    EXPECT_EQ(AssetTable::AssetInfoByAssetID(42), nullptr);
    // The provider exists even after a text without a table, and it refuses to save.
    EXPECT_THROW(AssetTableXMLProvider::Instance()->Save(), std::logic_error);
}

// A provider that knows id 1 only and answers with its own name, so a test can tell which provider
// was asked first.
struct FixedProvider : IAssetTableProvider {
    std::string name;
    int reloads = 0;
    // Borrowed from the test and shared by the providers, so that their reloads land in one
    // sequence. Null means nothing is recorded.
    std::vector<std::string>* order = nullptr;
    explicit FixedProvider(std::string n) : name(std::move(n)) {}
    std::shared_ptr<const AssetInfo> AssetInfoByAssetID(int32_t id) override {
        return id == 1 ? std::make_shared<const AssetInfo>(1, "", name, "", "D", AssetExtension::none) : nullptr;
    }
    int CountOfAssetInfo() const override { return 1; }
    void Reload() override { if (order) order->push_back(name); }
    std::string ToString() const override { return name; }
};

TEST_F(CoreAssetTable, WritableProvidersAnswerFirstNewestFirst) {
    std::vector<std::string> order;
    auto ro = std::make_shared<FixedProvider>("ro");
    auto w1 = std::make_shared<FixedProvider>("w1");
    auto w2 = std::make_shared<FixedProvider>("w2");
    for (auto* p : {ro.get(), w1.get(), w2.get()}) p->order = &order;
    // The read-only provider is registered first and still answers last: its kind decides before
    // its age does.
    AssetTable::RegisterReadonlyProvider(ro);
    AssetTable::RegisterProvider(w1);
    AssetTable::RegisterProvider(w2);
    EXPECT_THROW(AssetTable::RegisterProvider(w1), std::logic_error);
    EXPECT_TRUE(AssetTable::IsRegisterProvider(w1));
    // This query covers writable providers only; a registered read-only one answers false.
    EXPECT_FALSE(AssetTable::IsRegisterProvider(ro));
    EXPECT_EQ(AssetTable::AssetInfoByAssetID(1)->NameWithoutExtension(), "w2");
    AssetTable::Reload();
    EXPECT_EQ(order, (std::vector<std::string>{"w2", "w1", "ro"}));
    // One call removes either kind. It has to happen before the test ends, because the providers
    // point at the local order vector.
    for (auto& p : {w2, w1, ro}) AssetTable::UnregisterProvider(p);
    EXPECT_THROW(AssetTable::UnregisterProvider(ro), std::logic_error);
    EXPECT_FALSE(AssetTable::HasAnyProvider());
}

TEST(CoreAssetFileInfo, ReadsTheIdAndBundleFromTheFileName) {
    const AssetFileInfo info("Assets/GameMain/ArtResources/UI/Icons/coin#1203.png");
    EXPECT_EQ(info.AssetID(), 1203);
    EXPECT_EQ(info.Notes(), "coin");
    EXPECT_TRUE(info.IsDynamicAsset());
    // The folders below ArtResources form the shared bundle name; the single one adds the file
    // name with its id.
    EXPECT_EQ(info.MultiBundleName(), "UI_Icons");
    EXPECT_EQ(info.SigleBundleName(), "UI_Icons_coin#1203");
    EXPECT_EQ(info.AssetExtensionKind(), AssetExtension::png);
    // No mark, a mark without digits and two marks all give -1. Folders are not needed, as the
    // last check shows.
    EXPECT_EQ(AssetTable::GetAssetId("a/b/plain.png"), -1);
    EXPECT_EQ(AssetTable::GetAssetId("a/b/x#.png"), -1);
    EXPECT_EQ(AssetTable::GetAssetId("x#7#8.png"), -1);
    EXPECT_EQ(AssetTable::GetAssetId("Home#10000.xml"), 10000);
}

} // namespace
