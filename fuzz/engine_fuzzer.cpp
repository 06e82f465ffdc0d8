// Parses and evaluates arbitrary bytes. The first byte chooses the options:
// currency mode, implicit multiplication, a derivative variable, host variables.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/kestro_complex_eval.h"
#include "engine/value_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The options byte must exist: with no input, data[0] would be out of bounds and size - 1
    // would wrap round.
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    numora::TKestroComplexEval engine;
    engine.SetCurrencyMode(options & 1);
    engine.SetImplicitMultiplication(options & 2);
    // Bit 16 works inverted: the setting is on when the bit is clear.
    engine.SetOriginalMathExpressionString(!(options & 16));
    engine.SetRandomSeed(options);

    // Declared outside the branches because the engine gets their addresses and evaluates after
    // the branch has ended.
    numora::EvalValue a = numora::EvalValue::Real(1.5), b = numora::EvalValue::Boolean(true);
    bool parsed;
    // Bit 4 wins over bit 8, so an options byte of 12 takes the derivative path. Bit 32 has an
    // effect only in the first two branches.
    if (options & 4) {
        parsed = engine.VerifySyntaxSemanticsAndDerivation(text, "x, y", options & 32, "x");
    } else if (options & 8) {
        const numora::TUserVarArray vars{{"a", &a, 0}, {"b", &b, 1}};
        parsed = engine.VerifySyntaxSemantics(text, vars, options & 32);
    } else {
        parsed = engine.VerifySyntaxSemantics(text);
    }
    if (!parsed) return 0;
    if (const auto* results = engine.DoVectorOfMathExpressions())
        for (const numora::EvalValue* v : *results) (void)numora::ValueToText(*v);
    std::string derivative;
    engine.GetDerivative(false, derivative);
    engine.GetDerivative(true, derivative);
    // Every function is called with the single argument 2, whatever parameters its text declares.
    for (int i = 0; i < engine.UserFunctionCount(); ++i) {
        numora::EvalValue r;
        engine.DoRunTimeFunction(i, numora::TUserValuesArray(1, numora::EvalValue::Real(2)), r);
    }
    return 0;
}
