#include "engine/io/Template.h"

#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace brindle {

Template::Template(std::string path, std::unique_ptr<Node> root) : m_path(std::move(path)), m_root(std::move(root)) {}

Template::~Template() = default;

Node& Template::Instantiate(Node* parent) const {
    // Texts are resolved on the detached copy, so create hooks already see them.
    auto copy = CloneDetached(*m_root);
    TemplateLibrary::Instance().ResolveTexts(*copy);
    Node& ref = *copy;
    if (parent) parent->AdoptChild(std::move(copy));
    else World::Instance().Launcher().AdoptRoot(std::move(copy));
    return ref;
}

} // namespace brindle
