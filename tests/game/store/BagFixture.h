// A merge board the merge save keeps, for tests of what changes the bag: without a board template
// the merge save writes nothing, so bag places would not outlive a kill. The template is a one-cell
// board under a temporary package root, and the bag table has twenty places.
#pragma once

#include "game/core/AssetUtility.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/ProxyManager.h"

#include "engine/asset/Assets.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace brindle::test {

class BoardTemplate {
public:
    explicit BoardTemplate(const std::string& folder) : m_root(Assets::Instance().PackageRoot()) {
        Assets::Instance().SetPackageRoot(folder);
        const std::string file = Assets::Instance().Resolve(AssetUtility::GetAsset("MergeMap/Merge1.json"));
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file) << R"({"Width":1,"height":1,"Element":[0],"Layer":[0],"LayerIcon":[0]})";
    }
    ~BoardTemplate() { Assets::Instance().SetPackageRoot(m_root); }
    BoardTemplate(const BoardTemplate&) = delete;
    BoardTemplate& operator=(const BoardTemplate&) = delete;

    // Twenty bag places, the five a bag starts with free.
    static std::string Places() {
        std::string rows;
        for (int id = 1; id <= 20; ++id) rows += "|" + std::to_string(id) + "|2|" + std::to_string(id > 5 ? id * 10 : 0) + "\n";
        return rows;
    }
    static size_t Bag() { return ProxyManager::Merge()->Model().Bags.size(); }

private:
    std::string m_root;
};

} // namespace brindle::test
