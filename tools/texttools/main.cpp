// texttools: developer helpers for text tables and fonts.
//
//   texttools charset <origin.txt> [--blueprint base.txt ...] [--out folder] [--no-case]
//       writes the characters of the origin text that no blueprint holds to
//       <folder>/<origin>_output.txt (the origin's folder by default).
#include "CharacterProcessor.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// False means the file could not be opened, and text is then left as it was. An empty file gives
// true and an empty text. Binary mode keeps the bytes unchanged for the UTF-8 decoding.
bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}
} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Developer helpers for text tables and fonts"};
    app.require_subcommand(1);
    std::string origin, out;
    std::vector<std::string> blueprints;
    bool noCase = false;
    CLI::App* charset = app.add_subcommand("charset", "Characters of a text that the blueprint texts lack");
    charset->add_option("origin", origin, "The text whose characters are wanted")->required();
    charset->add_option("--blueprint", blueprints, "Texts whose characters the font already has");
    charset->add_option("--out", out, "Folder of the output file (default: the origin's folder)");
    charset->add_flag("--no-case", noCase, "Do not add the other letter case of each letter");
    // Returns from main on a bad command line and also after printing the help, so the code below
    // runs only with a parsed origin.
    CLI11_PARSE(app, argc, argv);

    std::string originText;
    if (!ReadFile(origin, originText)) {
        std::fprintf(stderr, "cannot read %s\n", origin.c_str());
        return 1;
    }
    std::vector<std::string> blueprintTexts;
    // Every blueprint must be readable before anything is written; skipping one would list its
    // characters as missing from the font.
    for (const std::string& path : blueprints) {
        std::string text;
        if (!ReadFile(path, text)) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        blueprintTexts.push_back(std::move(text));
    }
    const std::filesystem::path originPath(origin);
    // An origin given as a bare file name has an empty parent path, which the Write call below
    // turns into ".".
    const std::string folder = out.empty() ? originPath.parent_path().string() : out;
    // The flag is negative and the parameter positive, hence the negation: without --no-case the
    // partners are added.
    const std::string characters = brindle::CharacterProcessor::Build(originText, blueprintTexts, !noCase);
    // filename() keeps the extension, so "ui.txt" is written as "ui.txt_output.txt", replacing an
    // earlier result.
    if (!brindle::CharacterProcessor::Write(folder.empty() ? "." : folder, originPath.filename().string(), characters)) {
        std::fprintf(stderr, "cannot write the output in %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
