#pragma once
// The error reporter the conversion, equivalence and exchange tools share:
// an engine's failure becomes the workspace's message for it with
// `MessagePrefix` (the step at fault) in front, shown by whatever the owner
// shows messages with (a modal box in a window, standard error in numora-calc).

#include <functional>
#include <string>
#include <string_view>

#include "engine/kestro_complex_eval.h"

namespace numora::tools {

class ErrorReporter {
public:
    using Show = std::function<void(std::string_view message)>;

    explicit ErrorReporter(Show show) : show_(std::move(show)) {}

    const std::string& MessagePrefix() const { return prefix_; }
    void SetMessagePrefix(std::string prefix) { prefix_ = std::move(prefix); }

    // The two handlers, for an engine that has just reported.
    void ParseErrorMesssage(const TKestroComplexEval& engine) const;
    void ExecuteErrorMesssage(const TKestroComplexEval& engine) const;

    // Routes the engine's events to the handlers. The reporter must outlive
    // the binding (or the engine's events be cleared first).
    void BindParseError(TKestroComplexEval& engine) const;
    void BindBothErrors(TKestroComplexEval& engine) const;

private:
    Show show_;
    std::string prefix_;
};

}  // namespace numora::tools
