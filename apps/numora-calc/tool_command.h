#pragma once
// A tool of the calculator reached from numora-calc's workspace mode. Each
// tool declares its options once (they are parsed and listed in --help with
// the others) and runs in the workspace session after -w, -D and -c have been
// applied, printing what its window shows.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QStringList>
#include <iosfwd>
#include <memory>
#include <vector>

namespace numora::workspace {
class WorkspaceSession;
}
namespace numora::constants {
class ConstantsList;
}

namespace numora::calc {

struct ToolContext {
    workspace::WorkspaceSession& session;
    constants::ConstantsList& constants;
    const QCommandLineParser& parser;
    // The arguments after the options (the EXPRs, or a tool's own operands).
    const QStringList& positional;
    std::ostream& out;
    std::ostream& err;
};

class ToolCommand {
public:
    virtual ~ToolCommand() = default;

    virtual QList<QCommandLineOption> Options() const = 0;

    // Runs for every tool, in order, before any tool or expression: a tool
    // that sets the session up (loads a table, registers a host function)
    // does it here and keeps what it made alive for the whole run.
    // 0 to go on; otherwise the exit status (after printing its message).
    virtual int Prepare(ToolContext& context) {
        (void)context;
        return 0;
    }

    // True when the command line asks this tool to run in place of
    // evaluating expressions.
    virtual bool Requested(const QCommandLineParser& parser) const = 0;

    // The tool's work: 0 a result, 1 a message instead, 2 a usage error.
    virtual int Run(ToolContext& context) = 0;
};

// Every tool, in the order --help lists their options.
std::vector<std::unique_ptr<ToolCommand>> AllToolCommands();

}  // namespace numora::calc
