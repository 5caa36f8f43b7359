// The content compiler: runs the steps over content/ into the package root, each only when what
// it reads has changed since the last build (the manifest), or all of them into a temporary
// folder for a check that writes nothing. Messages are "FILE:LINE: message".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace brindle {

class ContentCompiler {
public:
    struct Options {
        std::filesystem::path content = "content";
        std::filesystem::path out = "build/content";
        std::filesystem::path packages = "tools/content-packages/node_modules";
        bool check = false;       // run every check, write nothing
        unsigned threads = 3;
        int buildNumber = 0;      // written into the build information
    };

    struct Result {
        std::vector<std::string> errors;
        std::vector<std::string> stepsRun;
        bool nothingToDo = false;
        bool Ok() const { return errors.empty(); }
    };

    explicit ContentCompiler(Options options) : m_options(std::move(options)) {}
    Result Run();

private:
    Options m_options;
};

} // namespace brindle
