// A loaded template: a prototype node tree, built once from its XML file and never placed in a
// scene, so no hook of it runs. Instantiating copies it through the same code as cloning a live
// subtree, with the copies' create and enable hooks running inside the call.
#pragma once

#include <memory>
#include <string>

namespace brindle {

class Node;

// Where a template went wrong: the file, the line (1-based) and what is wrong there.
struct TemplateError {
    std::string file;
    int line = 0;
    std::string message;
    std::string Text() const { return file + ":" + std::to_string(line) + ": " + message; }
};

class Template {
public:
    Template(std::string path, std::unique_ptr<Node> root);
    ~Template();

    const std::string& Path() const { return m_path; }
    const Node& Prototype() const { return *m_root; }

    // A copy under `parent` (null: a root of the launcher scene).
    Node& Instantiate(Node* parent) const;

private:
    std::string m_path;
    std::unique_ptr<Node> m_root;
};

} // namespace brindle
