// numora-calc: evaluates expressions on the command line, in a workspace session
// (the default) or with one engine (--engine, --plain).

#include <unistd.h>

#include <exception>
#include <iostream>
#include <span>

#include "calc_options.h"
#include "calc_session.h"
#include "workspace_mode.h"

int main(int argc, char** argv) {
    using numora::calc::CalcOptions;
    try {
        // argc may be 0 when a caller passes an empty argument vector.
        const std::size_t count = argc > 1 ? static_cast<std::size_t>(argc - 1) : 0;
        const char* const* args = argc > 0 ? argv + 1 : argv;
        const CalcOptions options = numora::calc::ParseOptions(std::span<const char* const>(args, count));
        switch (options.action) {
            case CalcOptions::Action::Help:
                std::cout << numora::calc::UsageText();
                return 0;
            case CalcOptions::Action::Version:
                std::cout << "numora-calc " << NUMORA_VERSION << '\n';
                return 0;
            case CalcOptions::Action::UsageError:
                std::cerr << options.error << '\n';
                return 2;
            case CalcOptions::Action::Evaluate:
                break;
        }

        const bool interactive = isatty(STDIN_FILENO) == 1;
        if (options.mode == CalcOptions::Mode::Workspace) {
            return numora::calc::RunWorkspaceMode(options, std::cin, std::cout, std::cerr, interactive);
        }

        numora::calc::CalcSession session(options);
        bool allGood = true;
        if (options.expressions.empty()) {
            allGood = numora::calc::EvaluateLines(session, std::cin, std::cout, interactive);
        } else {
            for (const std::string& text : options.expressions) allGood = session.Evaluate(text, std::cout) && allGood;
        }
        std::cout.flush();
        return allGood ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "numora-calc: " << e.what() << '\n';
        return 1;
    }
}
