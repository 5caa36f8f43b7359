// packc: builds the content packs from a compiled content folder, after the content compiler.
//   packc --content build/content --store build/packs --server build/server-content --version 1
//   [--shipped-chapters N] [--chapter-map FILE]
#include "PackBuilder.h"

#include "engine/io/FileIo.h"

#include <CLI/CLI.hpp>

#include <cstdio>

// Returns 0 after a build without errors. An unreadable map file, a malformed map line or an error
// from Build goes to stderr and gives 1, so a calling script can stop on the status.
int main(int argc, char** argv) {
    CLI::App app{"Builds the game's content packs"};
    brindle::packc::Options options;
    std::string content = "build/content", store, server, chapterMap;
    app.add_option("--content", content, "The compiled content folder")->capture_default_str();
    app.add_option("--store", store, "The read-only store the game ships");
    app.add_option("--server", server, "The content server's folder (the version goes in a folder of its own)");
    app.add_option("--version", options.version, "The resource version")->capture_default_str();
    app.add_option("--game-version", options.gameVersion, "The game version the record names")->capture_default_str();
    app.add_option("--shipped-chapters", options.shippedChapters, "Chapters whose packs the store keeps (-1: all)")->capture_default_str();
    app.add_option("--chapter-map", chapterMap, "A file of \"CHAPTER PATH\" lines: content files that go in that chapter's pack");
    // Returns from main by itself on --help or a bad option, with the status CLI11 gives, so
    // nothing below runs then.
    CLI11_PARSE(app, argc, argv);
    if (!chapterMap.empty()) {
        const auto text = brindle::FileIo::Read(chapterMap);
        if (!text) {
            std::fprintf(stderr, "packc: %s: could not be read\n", chapterMap.c_str());
            return 1;
        }
        std::vector<std::string> errors;
        options.chapterOf = brindle::packc::ReadChapterMap(*text, errors);
        // All malformed lines are printed before giving up, so one run shows them all. Build is
        // not called with a partial map, which would leave files out of their chapter's pack.
        for (const std::string& error : errors) std::fprintf(stderr, "packc: %s: %s\n", chapterMap.c_str(), error.c_str());
        if (!errors.empty()) return 1;
    }
    // With --store left out, its string is empty and so is the path, which tells Build to write no
    // store.
    options.content = content;
    options.store = store;
    options.server = server;

    const brindle::packc::Result result = brindle::packc::Build(options);
    for (const std::string& error : result.errors) std::fprintf(stderr, "packc: %s\n", error.c_str());
    if (!result.Ok()) return 1;
    std::printf("packc: version %d, %zu packs\n", options.version, result.packs.size());
    return 0;
}
