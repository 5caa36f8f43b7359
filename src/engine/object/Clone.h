// Deep copy of a live subtree: every node, every registered component with all its fields, and
// references between them (Ref<Node>, Ref<SomeComponent> fields, lists included) pointing inside
// the subtree remapped to the copies; references to anything outside are kept as they are.
// Templates instantiate through the same code, so a loaded template is simply a prototype tree.
#pragma once

#include <memory>

namespace brindle {

class Node;

// Copies `source` and its subtree under `parent` (null: a root of the source's scene, or of the
// launcher scene for a detached source). Create and enable hooks of the copies run inside this call,
// after every field is set.
Node& Instantiate(const Node& source, Node* parent);

// The same copy, owned by the caller and outside any scene: no hook runs until it is attached.
std::unique_ptr<Node> CloneDetached(const Node& source);

} // namespace brindle
