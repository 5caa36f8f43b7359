// The particle effects of a makeover change, played on the body part concerned: each effect row
// of the change-particles table names a body type (or an effect name, or "Default"), whether it
// plays for a try-on (Type 0) or a real change (Type 1), an effect and the rig's anchors to put a
// copy on. The row's pool id is a row of the effect pools (PuzzlePoolInfo4Fx) whose prefab is the
// effect's name; spawned copies go back to the effect pool by themselves once they have played.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRChangeParticles;
class DRSkinInfo;
class Node;
class ZuvodaSkinManager;

class SkinEffectHelper {
public:
    static constexpr const char* kDefault = "Default";

    int heroLayerId = 6;

    static std::shared_ptr<const DRChangeParticles> GetParticleInfo(const std::string& bodyType, bool isStart);
    // With the "Default" row when the body type has none.
    std::vector<Node*> GetParticle(ZuvodaSkinManager& skinManager, const std::string& bodyType, bool isStart);
    std::vector<Node*> GetParticleByTable(ZuvodaSkinManager& skinManager, const std::string& bodyType, bool isStart);
    std::vector<Node*> GetParticle(ZuvodaSkinManager& skinManager, const DRChangeParticles* particleInfo);
    static void UpdateParticleLayerId(Node& particle, int layerId);
    static void PlayParticles(const std::vector<Node*>& particleList);
    void PlayParticles(ZuvodaSkinManager& skinManager, const DRSkinInfo& skinInfo, bool isStart);
    void PlayParticles(ZuvodaSkinManager& skinManager, const std::string& bodyType, bool isStart);
    void PlayParticlesByTable(ZuvodaSkinManager& skinManager, const std::string& bodyType, bool isStart);
};

} // namespace brindle
