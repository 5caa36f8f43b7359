// contentc: compiles content/ into the game's formats under build/content, doing only what changed
// since the last run; `contentc --check` runs every check and writes nothing. Run from the
// repository root. Exits non-zero when anything is wrong, printing "FILE:LINE: message" lines.
#include "ContentCompiler.h"

#include "engine/platform/Device.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    CLI::App app{"Compiles the game's content"};
    brindle::ContentCompiler::Options options;
    std::string content = options.content.string(), out = options.out.string(), packages = options.packages.string();
    app.add_flag("--check", options.check, "Run every check without writing anything");
    app.add_option("--content", content, "The content folder")->capture_default_str();
    app.add_option("--out", out, "The package root written")->capture_default_str();
    app.add_option("--packages", packages, "The installed content packages")->capture_default_str();
    // The configured build number (BRINDLE_BUILD_NUMBER) unless the build says otherwise.
    options.buildNumber = brindle::Device::BuildNumber();
    app.add_option("--build-number", options.buildNumber, "The build number written into BuildInfo.txt")->capture_default_str();
    app.add_option("-j,--jobs", options.threads, "Threads")->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    options.content = content;
    options.out = out;
    options.packages = packages;

    brindle::ContentCompiler compiler(options);
    const brindle::ContentCompiler::Result result = compiler.Run();
    for (const std::string& error : result.errors) std::fprintf(stderr, "%s\n", error.c_str());
    if (result.nothingToDo) {
        std::printf("contentc: nothing to do\n");
        return 0;
    }
    std::string steps;
    for (const std::string& step : result.stepsRun) steps += (steps.empty() ? "" : ", ") + step;
    if (!result.Ok()) {
        std::fprintf(stderr, "contentc: %zu problems (%s)%s\n", result.errors.size(), steps.c_str(),
                     options.check ? "" : "; the steps with problems wrote nothing");
        return 1;
    }
    std::printf("contentc: %s %s\n", options.check ? "checked" : "built", steps.empty() ? "nothing (old outputs removed)" : steps.c_str());
    return 0;
}
