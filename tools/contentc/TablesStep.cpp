/*
 * Feeds the tables folder to the table compiler, passes on its errors and records the compiled
 * files. Without a tables folder it does nothing.
 */
#include "TablesStep.h"

#include "BuildContext.h"
#include "ContentFiles.h"
#include "TableCompiler.h"

namespace brindle {

namespace fs = std::filesystem;

void TablesStep::ListInputs(BuildContext& context, StepInputs& inputs) const {
    inputs.files = ContentFiles::Find(context.ContentRoot() / "tables");
}

void TablesStep::Run(BuildContext& context) {
    const fs::path sources = context.ContentRoot() / "tables";
    std::error_code ec;
    if (!fs::is_directory(sources, ec)) return;
    TableCompiler compiler;
    compiler.AddSourceFolder(sources);
    const fs::path out = context.OutRoot() / "DataTables";
    fs::create_directories(out, ec);
    // WriteAll runs only when Check succeeds, so faulty tables write nothing; the errors of both
    // are reported before the step gives up.
    const bool ok = compiler.Check() && compiler.WriteAll(out);
    for (const std::string& error : compiler.Errors()) context.RawError(error);
    if (!ok) return;
    for (const fs::path& file : ContentFiles::Find(out, {".bytes"}, false))
        context.Record(file.lexically_relative(context.OutRoot()).generic_string());
}

} // namespace brindle
