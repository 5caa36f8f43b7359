#include "ContentCompiler.h"

#include "BuildContext.h"
#include "Manifest.h"
#include "StepList.h"
#include "ThreadPool.h"

#include "engine/io/FileIo.h"
#include "engine/io/Hash.h"

#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <utility>

namespace brindle {

namespace fs = std::filesystem;

namespace {

// Bumped when the compiler's outputs change for the same inputs, so that old builds redo.
constexpr const char* kCompilerVersion = "contentc 2";

// A temporary output folder for a check, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "contentc-check-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty()) fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

} // namespace

ContentCompiler::Result ContentCompiler::Run() {
    Result result;
    ScratchFolder scratch;
    const bool check = m_options.check;
    if (check && scratch.Path().empty()) {
        result.errors.push_back("contentc: cannot make a temporary folder for the check");
        return result;
    }
    const fs::path out = check ? scratch.Path() : m_options.out;
    ThreadPool pool(m_options.threads > 1 ? m_options.threads - 1 : 0);
    BuildContext context(m_options.content, out, m_options.packages, pool);
    context.buildNumber = m_options.buildNumber;
    std::vector<std::unique_ptr<Step>> steps = MakeSteps();
    Manifest manifest = check ? Manifest() : Manifest::Load(out);

    // Each step's key: a digest of every file it reads (by content) and of its other inputs.
    std::map<fs::path, std::string> digests;
    std::vector<std::string> keys;
    std::vector<bool> empty, dirty;
    for (const auto& step : steps) {
        StepInputs inputs;
        step->ListInputs(context, inputs);
        std::string text = fmt::format("{}\n{}\n", kCompilerVersion, step->Name());
        for (const fs::path& file : inputs.files) {
            auto [at, added] = digests.emplace(file, "");
            if (added) {
                const std::optional<std::string> bytes = FileIo::Read(file.string());
                at->second = bytes ? Hash::Sha256(*bytes) : "missing";
            }
            text += fmt::format("{} {}\n", context.Show(file), at->second);
        }
        for (const std::string& extra : inputs.extra) text += extra + "\n";
        keys.push_back(Hash::Sha256(text));
        empty.push_back(inputs.files.empty() && inputs.extra.empty());
        const Manifest::Entry* last = manifest.Find(std::string(step->Name()));
        bool upToDate = !check && last && last->key == keys.back();
        if (upToDate) {
            std::error_code ec;
            for (const std::string& output : last->outputs)
                if (!fs::exists(out / output, ec)) upToDate = false;
        }
        // A step with nothing to read has nothing to build, unless it must clear what it built.
        dirty.push_back(!upToDate && !(empty.back() && !last));
    }
    if (std::find(dirty.begin(), dirty.end(), true) == dirty.end()) {
        result.nothingToDo = true;
        return result;
    }

    // A step's problems are those its facts showed and those its run found.
    std::vector<size_t> collected;
    for (const auto& step : steps) {
        const size_t before = context.ErrorCount();
        step->Collect(context);
        context.SortErrorsFrom(before);
        collected.push_back(context.ErrorCount() - before);
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!dirty[i]) continue;
        const std::string name(steps[i]->Name());
        const size_t runStart = context.ErrorCount();
        if (!empty[i]) steps[i]->Run(context);
        context.SortErrorsFrom(runStart);
        const bool failed = collected[i] > 0 || context.ErrorCount() != runStart;
        const std::vector<std::string> written = context.TakeWritten();
        if (!empty[i]) result.stepsRun.push_back(name);
        if (check) continue;
        // Files the step made last time and not this time are gone from the content.
        if (const Manifest::Entry* last = manifest.Find(name); last && !failed) {
            std::error_code ec;
            for (const std::string& output : last->outputs)
                if (!std::binary_search(written.begin(), written.end(), output)) fs::remove(out / output, ec);
        }
        if (failed) manifest.Erase(name);
        else if (empty[i]) manifest.Erase(name);
        else manifest.Set(name, {keys[i], written});
    }
    result.errors = context.TakeErrors();
    if (!check) {
        std::error_code ec;
        fs::create_directories(out, ec);
        if (!manifest.Save(out)) result.errors.push_back(fmt::format("contentc: cannot write the manifest in {}", out.string()));
    }
    return result;
}

} // namespace brindle
