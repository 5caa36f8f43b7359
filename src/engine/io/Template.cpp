#include "engine/io/Template.h"

#include "engine/object/Clone.h"
#include "engine/scene/Node.h"

namespace brindle {

Template::Template(std::string path, std::unique_ptr<Node> root) : m_path(std::move(path)), m_root(std::move(root)) {}

Template::~Template() = default;

Node& Template::Instantiate(Node* parent) const { return brindle::Instantiate(*m_root, parent); }

} // namespace brindle
