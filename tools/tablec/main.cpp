// tablec: compiles content/tables/<feature>/<Table>.txt into <out>/<Table>.bytes for all of
// the game's tables, or reports every problem with file and line and writes nothing.
//
//   tablec <sources> <out> [--config GlobalConfig.csv] [--asset-table AssetTable.xml]
#include "TableCompiler.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of one key in the global configuration text: lines of four "|" cells, the key in
// the third and the value in the fourth; blank and "#" lines skipped.
std::optional<int> ConfigInt(const std::string& text, std::string_view key) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string_view> cells;
        std::string_view rest = line;
        for (std::size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1))
            cells.push_back(rest.substr(0, bar));
        cells.push_back(rest);
        if (cells.size() != 4 || cells[2] != key) continue;
        int value = 0;
        const auto [end, error] = std::from_chars(cells[3].data(), cells[3].data() + cells[3].size(), value);
        if (error == std::errc() && end == cells[3].data() + cells[3].size()) return value;
    }
    return std::nullopt;
}

// The asset ids ("AID" attributes) of the asset table.
std::set<int> AssetIds(const std::string& text) {
    std::set<int> ids;
    constexpr std::string_view kAttribute = "AID=\"";
    for (std::size_t at = text.find(kAttribute); at != std::string::npos; at = text.find(kAttribute, at + 1)) {
        const char* begin = text.data() + at + kAttribute.size();
        int id = 0;
        const auto [end, error] = std::from_chars(begin, text.data() + text.size(), id);
        if (error == std::errc() && *end == '"') ids.insert(id);
    }
    return ids;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Compiles the design tables"};
    std::string sources, out, config, assetTable;
    app.add_option("sources", sources, "Folder of <feature>/<Table>.txt sources")->required();
    app.add_option("out", out, "Folder the .bytes files are written to")->required();
    app.add_option("--config", config, "Global configuration, for the replay-cycle check");
    app.add_option("--asset-table", assetTable, "Asset table, for the form and sound asset checks");
    CLI11_PARSE(app, argc, argv);

    brindle::TableCompiler compiler;
    compiler.AddSourceFolder(sources);
    if (!config.empty())
        if (const auto floor = ConfigInt(ReadFile(config), "CYCLE_FLOOR")) compiler.SetCycleFloor(*floor);
    if (!assetTable.empty()) compiler.SetAssetIds(AssetIds(ReadFile(assetTable)));

    const bool ok = compiler.Check() && compiler.WriteAll(out);
    for (const auto& error : compiler.Errors()) std::fprintf(stderr, "%s\n", error.c_str());
    if (!ok) {
        std::fprintf(stderr, "tablec: %zu problems; no tables written\n", compiler.Errors().size());
        return 1;
    }
    std::printf("tablec: %zu tables written to %s\n", brindle::DataTables::DataTableNames().size(), out.c_str());
    return 0;
}
