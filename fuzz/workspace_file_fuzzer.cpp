// Opens arbitrary bytes as a workspace file in a fresh session, evaluates what
// was loaded, and steps through the history it made.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "constants/constants_list.h"
#include "workspace/data_files.h"
#include "workspace/workspace_session.h"

namespace {

std::filesystem::path ScratchFolder() {
    // Initialised once, so all inputs of a process share one folder. mkdtemp replaces the X's in
    // place, hence the writable array, and returns null on failure, which falls back to /tmp.
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/numora-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::filesystem::path(made ? made : "/tmp");
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = ScratchFolder();
    const std::filesystem::path file = folder / "input.txt";
    {
        // The inner block closes the stream, so the bytes are on file before the session opens it;
        // trunc drops the rest of a longer earlier input.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The folder outlives a run, so a log from the previous input is removed first.
    std::filesystem::remove(folder / "numora.log");

    numora::workspace::WorkspaceSession session(numora::workspace::CalculatorFilesIn(folder),
                                                [](std::string_view) {});
    numora::constants::ConstantsList constants(session);
    if (session.Open(file)) {
        // Undo comes before Redo so that there is a step to reapply.
        session.EvaluateExpressions();
        session.Undo();
        session.Redo();
        session.ReloadCurrent();
    }
    return 0;
}
