/*
 * Builds each message from the current prefix and the workspace's text for the kind of failure,
 * and hands it to the callback given at construction.
 */
#include "tools/error_reporter.h"

#include "workspace/message_table.h"

namespace numora::tools {

void ErrorReporter::ParseErrorMesssage(const TKestroComplexEval& engine) const {
    show_(prefix_ + workspace::ErrorMessage(workspace::ErrorHandler::Parse, engine));
}

void ErrorReporter::ExecuteErrorMesssage(const TKestroComplexEval& engine) const {
    show_(prefix_ + workspace::ErrorMessage(workspace::ErrorHandler::Execute, engine));
}

void ErrorReporter::BindParseError(TKestroComplexEval& engine) const {
    // The prefix is read when the error fires, so one set after binding still applies.
    engine.OnParseError = [this](TKestroComplexEval& e) { ParseErrorMesssage(e); };
}

void ErrorReporter::BindBothErrors(TKestroComplexEval& engine) const {
    BindParseError(engine);
    engine.OnExecuteError = [this](TKestroComplexEval& e) { ExecuteErrorMesssage(e); };
}

}  // namespace numora::tools
