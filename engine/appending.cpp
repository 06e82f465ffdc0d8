// Appending expressions to a compiled program. A long list of definitions
// gains one more at its end without compiling the list again: the new text
// is compiled alone over the existing variables, and its procedures run after
// the earlier ones, as they would at the end of the whole text.

#include "engine/kestro_complex_eval.h"

namespace numora {

bool TKestroComplexEval::AppendExpressions(std::string_view expr, std::string_view newVarNames) {
    // The earlier program must be a straight list the new text cannot reach
    // into: no functions, branches or loops, no derivative, no pending error,
    // and its procedures run through its own command list.
    const bool plain = !hasError_ && expressionCount_ > 0 && resultVector_ != nullptr && !mainCommands_.empty() &&
                       !derivationRequested_ && originalMathExpressionString_ && funcArray_.empty() &&
                       ifArray_.empty() && whileArray_.empty();
    bool appended = false;
    if (plain) {
        mathExceptionKind_ = -1;
        declareMode_ = 0;
        try {
            int estimate = 0;
            std::string text = PreparedText(expr, estimate);
            DeclareVariables(newVarNames);
            Compile(text);
            if (funcArray_.empty() && ifArray_.empty() && whileArray_.empty()) {
                const int topRecord = static_cast<int>(listStr_.size()) - 1;
                const TRecord1& top = listStr_[topRecord];
                std::vector<EvalValue*>* results = NewVector(0);
                results->reserve(resultVector_->size() + top.values->size());
                results->insert(results->end(), resultVector_->begin(), resultVector_->end());
                results->insert(results->end(), top.values->begin(), top.values->end());
                // As an element of the whole list: its commands follow the earlier ones.
                const PComand added = CommandsOf(topRecord);
                mainCommands_.numbers.insert(mainCommands_.numbers.end(), added.begin(), added.end());
                resultVector_ = results;
                expressionCount_ = static_cast<std::int32_t>(results->size());
                dependsOnVariables_ = dependsOnVariables_ || top.dependsOnVariables;
                mathExpressionString_ += ',';
                mathExpressionString_ += expr;
                PrepareFastPrograms();
                appended = true;
            }
        } catch (const CompileFailure&) {
            // The caller compiles everything and reports what fails there.
        } catch (const std::exception&) {
        }
    }
    EndCompile();
    if (!appended) {
        Free();
        SetError(-22, "AppendExpressions-> THE PROGRAM CANNOT BE EXTENDED");
    }
    return appended;
}

}  // namespace numora
