#include "game/tables/Constant.h"

#include "engine/scene/Layers.h"

namespace brindle::Constant::Layer {

namespace {
// All six names are resolved together on the first read of any of them.
struct Resolved {
    int defaultId = brindle::Layer::NameToLayer(DefaultName);
    int ui = brindle::Layer::NameToLayer(UIName);
    int baseUi = brindle::Layer::NameToLayer(BaseUIName);
    int hide = brindle::Layer::NameToLayer(HideName);
    int endlessTarget = brindle::Layer::NameToLayer(EndlessTargetName);
    int guide = brindle::Layer::NameToLayer(GuideName);
};

const Resolved& Ids() {
    static const Resolved ids;
    return ids;
}
} // namespace

int DefaultLayerId() { return Ids().defaultId; }
int UILayerId() { return Ids().ui; }
int BaseUILayerId() { return Ids().baseUi; }
int HideLayerId() { return Ids().hide; }
int EndlessTargetId() { return Ids().endlessTarget; }
int GuideNameId() { return Ids().guide; }

} // namespace brindle::Constant::Layer
