// Appending expressions to a compiled program. A long list of definitions
// gains more at its end without compiling the list again: the new text is
// compiled over the existing variables, and its procedures run after the
// earlier ones, as they would at the end of the whole text. A long new text
// is compiled in pieces, each with scratch tables of its own, so that the
// compiler's working set stays within the caches however long the list.

#include "engine/kestro_complex_eval.h"

namespace numora {
namespace {

constexpr std::size_t kPieceExpressions = 1000;

// The text cut at every kPieceExpressions-th comma outside parentheses.
std::vector<std::string_view> Pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0, commas = 0;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        else if (text[i] == ')') --depth;
        else if (text[i] == ',' && depth == 0 && ++commas % kPieceExpressions == 0) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

bool TKestroComplexEval::AppendExpressions(std::string_view expr, std::string_view newVarNames) {
    // Either nothing is compiled (then this is the first form's parse, silent),
    // or the earlier program is a straight list the new text cannot reach
    // into: no functions, branches or loops, no derivative, no pending error,
    // and its procedures run through its own command list.
    const bool fresh = !hasError_ && vectorCount_ == 0 && varVect_.empty() && tempPVariantAr_.empty();
    const bool extensible = fresh || (!hasError_ && expressionCount_ > 0 && resultVector_ != nullptr &&
                                      !mainCommands_.empty() && !derivationRequested_ && funcArray_.empty() &&
                                      ifArray_.empty() && whileArray_.empty());
    bool appended = false;
    if (extensible && originalMathExpressionString_) {
        mathExceptionKind_ = -1;
        declareMode_ = 0;
        try {
            std::vector<EvalValue*> values;
            if (resultVector_ != nullptr) values = *resultVector_;
            PComand commands = mainCommands_.numbers;
            bool depends = dependsOnVariables_;
            bool plain = true;
            bool declared = false;
            for (const std::string_view piece : Pieces(expr)) {
                int estimate = 0;
                std::string text = PreparedText(piece, estimate);
                if (!declared) DeclareVariables(newVarNames);
                declared = true;
                Compile(text);
                plain = funcArray_.empty() && ifArray_.empty() && whileArray_.empty();
                if (!plain) break;
                // As elements of the whole list: their commands follow the earlier ones.
                const int topRecord = static_cast<int>(listStr_.size()) - 1;
                const TRecord1& top = listStr_[topRecord];
                values.insert(values.end(), top.values->begin(), top.values->end());
                const PComand added = CommandsOf(topRecord);
                commands.insert(commands.end(), added.begin(), added.end());
                depends = depends || top.dependsOnVariables;
                listStr_.clear();
                texts_.Clear();
            }
            if (plain) {
                std::vector<EvalValue*>* results = NewVector(0);
                *results = std::move(values);
                resultVector_ = results;
                expressionCount_ = static_cast<std::int32_t>(results->size());
                mainCommands_.numbers = std::move(commands);
                dependsOnVariables_ = depends;
                if (!fresh) mathExpressionString_ += ',';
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
