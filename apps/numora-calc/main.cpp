// numora-calc: evaluates expressions on the command line, in a workspace session
// (the default) or with one engine (--engine, --plain).

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <span>

#include "calc_options.h"
#include "common/heap_reuse.h"
#include "calc_session.h"
#include "tool_command.h"
#include "workspace_mode.h"

int main(int argc, char** argv) {
    using numora::calc::CalcOptions;
    numora::common::KeepLargeBlocksForReuse();
    try {
        // argc may be 0 when a caller passes an empty argument vector.
        const std::size_t count = argc > 1 ? static_cast<std::size_t>(argc - 1) : 0;
        const char* const* args = argc > 0 ? argv + 1 : argv;
        // The tools read files, databases and the network through Qt; drawing
        // an image (--image) or measuring the texts of a layout (--layout)
        // needs the GUI part, on the offscreen platform.
        int qtArgc = 1;
        char programName[] = "numora-calc";
        char* qtArgv[] = {programName, nullptr};
        const bool drawing = std::any_of(args, args + count, [](const char* arg) {
            return std::strcmp(arg, "--image") == 0 || std::strcmp(arg, "--layout") == 0;
        });
        std::unique_ptr<QCoreApplication> application;
        if (drawing) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            application = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
        } else {
            application = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
        }
        const std::vector<std::unique_ptr<numora::calc::ToolCommand>> tools = numora::calc::AllToolCommands();
        const CalcOptions options = numora::calc::ParseOptions(std::span<const char* const>(args, count), tools);
        switch (options.action) {
            case CalcOptions::Action::Help:
                std::cout << options.help;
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

        // Every engine of every tool reads the switch when it is made.
        if (!options.nativeCode) setenv("NUMORA_NO_JIT", "1", 1);

        const numora::calc::PromptKind prompt = numora::calc::PromptKindOfTerminal();
        if (options.mode == CalcOptions::Mode::Workspace) {
            return numora::calc::RunWorkspaceMode(options, tools, std::cin, std::cout, std::cerr, prompt);
        }

        numora::calc::CalcSession session(options);
        bool allGood = true;
        if (options.expressions.empty()) {
            allGood = numora::calc::EvaluateLines(session, std::cin, std::cout, prompt);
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
