// Reduction of the fully parenthesised text into sub-expression records and
// procedures: innermost segment first, each replaced by its placeholder.

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/builtin_table.h"
#include "engine/datetime_literal.h"
#include "engine/derivative/derivative_rules.h"
#include "engine/engine_error.h"
#include "engine/kestro_complex_eval.h"
#include "engine/lexical.h"
#include "engine/value_text.h"

namespace numora {

namespace {

// The braces are what the later passes test for: Compile tells a reduced list element from raw
// text by them, and PlaceholderRecord reads the number back.
std::string Placeholder(int record) { return "{" + std::to_string(record) + "}"; }

// Record number of a text that is exactly one placeholder, else -1.
int PlaceholderRecord(std::string_view t) {
    // The shortest valid form is "{0}", so anything under three characters is rejected before the
    // digits are read.
    if (t.size() < 3 || t.front() != '{' || t.back() != '}') return -1;
    int n = 0;
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        // The bound is tested before the multiplication: n is at most 100000000 here, so the next
        // value is at most 1000000009 and still fits an int.
        if (!IsAsciiDigit(t[i]) || n > 100000000) return -1;
        n = n * 10 + (t[i] - '0');
    }
    return n;
}

// Decimal text to currency ticks, rounding half to even beyond four decimals.
bool ParseCurrencyLiteral(std::string_view t, std::int64_t& ticks) {
    // One tick is a ten-thousandth. The digits are gathered as an unsigned integer and the sign is
    // applied last, so rounding works on the magnitude and is the same for both signs.
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) { negative = t[0] == '-'; t.remove_prefix(1); }
    __int128 value = 0;
    int decimals = 0;
    bool dot = false, any = false;
    int roundDigit = -1;
    bool sticky = false;
    for (char c : t) {
        if (c == '.') { dot = true; continue; }
        any = true;
        // No digit check is made here, so the caller must pass text already known to be a plain
        // decimal number without an exponent.
        const int d = c - '0';
        // Past the fourth decimal, the first extra digit decides the rounding; later ones matter
        // only in telling an exact half from more than a half.
        if (dot && decimals == 4) {
            if (roundDigit < 0) roundDigit = d; else if (d != 0) sticky = true;
            continue;
        }
        value = value * 10 + d;
        if (dot) ++decimals;
        // Stopping at 2^80 leaves room in 128 bits for the scaling by up to 10000 below, so a long
        // run of digits cannot overflow the accumulator.
        if (value > (static_cast<__int128>(1) << 80)) return false;
    }
    if (!any) return false;
    // Pads to four decimals: "12.5" arrives as 125 with one decimal and becomes 125000 ticks.
    while (decimals < 4) { value *= 10; ++decimals; }
    // An exact half goes to the even neighbour: "1.00005" stays at 10000 ticks, "1.00015" goes
    // from 10001 to 10002, and "1.000051" rounds up to 10001 because of the trailing 1.
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || (value & 1)))) ++value;
    if (negative) value = -value;
    // The range is tested after the sign is applied, so the most negative 64-bit value is accepted
    // although its magnitude exceeds INT64_MAX.
    if (value > INT64_MAX || value < INT64_MIN) return false;
    ticks = static_cast<std::int64_t>(value);
    return true;
}

}  // namespace

// Records and procedures keep the returned pointer, so the pool must not move its elements as it
// grows. The slots start as null and the caller has to fill them.
std::vector<EvalValue*>* TKestroComplexEval::NewVector(std::size_t size) {
    tempPVectorAr_.emplace_back(size, nullptr);
    ++vectorCount_;
    return &tempPVectorAr_.back();
}

// Cells are shared by address: the result cell of one procedure is the operand cell of another,
// which is how values travel between steps. The pool must therefore keep cell addresses stable.
EvalValue* TKestroComplexEval::NewCell(const EvalValue& value) {
    tempPVariantAr_.push_back(value);
    return &tempPVariantAr_.back();
}

// Registering the text is what lets FindRecordByText find this record when the same sub-expression
// turns up again. Callers keep the number rather than a reference, because the list may reallocate
// as it grows.
int TKestroComplexEval::NewRecord(TRecord1 record) {
    listStr_.push_back(std::move(record));
    const int n = static_cast<int>(listStr_.size()) - 1;
    texts_.Register(listStr_[n].text, n);
    return n;
}

// A positive entry is a procedure number; a negative one, -1 - record, stands for that record's
// whole command list, so record 0 is -1 and record 5 is -6. Referring to lists instead of copying
// them keeps deeply nested expressions from repeating their commands at every level.
void TKestroComplexEval::AppendCommands(PComand& to, int record) const {
    const PComand& from = listStr_[record].commands;
    if (from.size() == 1 && from[0] > 0) to.push_back(from[0]);
    else if (!from.empty()) to.push_back(-1 - record);
}

// Flattens the references written by AppendCommands into plain procedure numbers, depth first and
// left to right, so operands come before the procedure that uses them. The explicit stack keeps
// deep nesting off the call stack. A record referred to twice is expanded twice.
PComand TKestroComplexEval::CommandsOf(int record) const {
    PComand out;
    std::vector<std::pair<const PComand*, std::size_t>> stack{{&listStr_[record].commands, 0}};
    while (!stack.empty()) {
        auto& [items, next] = stack.back();
        if (next == items->size()) {
            stack.pop_back();
            continue;
        }
        // The position is advanced before the push below, since growing the stack may invalidate
        // the references to its top entry.
        const std::int32_t item = (*items)[next++];
        if (item > 0) out.push_back(item);
        else stack.emplace_back(&listStr_[-1 - item].commands, 0);
    }
    return out;
}

// A constant gets a filled cell and no commands, so nothing has to run before its value can be
// read.
int TKestroComplexEval::NewConstantRecord(const std::string& text, const EvalValue& value) {
    TRecord1 r;
    r.text = texts_.Leaf(text);
    r.values = NewVector(1);
    (*r.values)[0] = NewCell(value);
    if (derivationRequested_) r.derivativeText = FoldedDerivative(value);
    return NewRecord(std::move(r));
}

// With withText false, the caller's string is passed on unchanged, which saves spelling out the
// operand for rules that do not read it.
DerivOperand TKestroComplexEval::OperandForDerivative(int record, std::string& text, bool withText) const {
    const TRecord1& r = listStr_[record];
    if (withText) text = TextOf(record);
    return DerivOperand{text, r.derivativeText, r.dependsOnVariables};
}

// Returns the procedure's number counted from 1. Zero is thus never a procedure, and negative
// numbers stay free for the record references in command lists.
int TKestroComplexEval::EmitProcedure(std::uint16_t kind, const std::vector<EvalValue*>& operands,
                                      EvalValue* result) {
    Procedure p;
    auto* ops = NewVector(operands.size());
    *ops = operands;
    // The procedure points straight into the pooled vector, so that vector must not be resized
    // afterwards.
    p.operands = ops->data();
    p.operandCount = static_cast<std::uint32_t>(operands.size());
    p.result = result;
    p.kind = kind;
    listaProc_.push_back(p);
    return static_cast<int>(listaProc_.size());
}

// Turns half-reduced text back into readable source for error messages: if record 3 has the text
// x*2, "{3}+1" becomes "(x*2)+1". An unmatched brace or an unknown record number is copied as it
// stands.
std::string TKestroComplexEval::ExpandPlaceholders(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const std::size_t close = text.find('}', i);
            if (close != std::string_view::npos) {
                const int n = PlaceholderRecord(text.substr(i, close - i + 1));
                if (n >= 0 && n < static_cast<int>(listStr_.size())) {
                    out += "(" + TextOf(n) + ")";
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// Zero is a valid index here, so absence is -1, unlike FindVariable.
int TKestroComplexEval::FindHostFunction(std::string_view lowerName) const {
    const auto found = hostIndex_.find(lowerName);
    return found == hostIndex_.end() ? -1 : found->second;
}

int TKestroComplexEval::FindRunTimeFunction(std::string_view lowerName) const {
    for (std::size_t i = 0; i < funcArray_.size(); ++i)
        if (funcArray_[i].name == lowerName) return static_cast<int>(i);
    return -1;
}

// Variables are numbered from 1 and 0 means not found; callers subtract 1 to index varVect_.
int TKestroComplexEval::FindVariable(std::string_view lowerName) const {
    const auto found = varIndex_.find(lowerName);
    return found == varIndex_.end() ? 0 : found->second;
}

// Two calls of a volatile function must each produce their own value, so an expression naming one
// must not be merged with an equal text. Besides "random", host functions with a negative ArgCount
// count as volatile.
bool TKestroComplexEval::IsVolatileText(std::string_view text) const {
    if (ContainsWholeWord(text, "random")) return true;
    for (const auto& f : hostFunctions_)
        if (f.ArgCount < 0 && ContainsWholeWord(text, ToLowerAscii(f.Name))) return true;
    return false;
}

int TKestroComplexEval::FindRecordByText(const std::string& text) const {
    // Volatile texts are never shared; the scan for them is the dearer test.
    const int record = texts_.Find(text);
    if (record < 0 || IsVolatileText(text)) return -1;
    return record;
}

// The same rule for a text already held in texts_: its mark takes the place of the word scan, so
// long joined texts need not be spelled out.
int TKestroComplexEval::FindRecordByText(int text) const {
    const int record = texts_.Find(text);
    if (record < 0 || texts_.Marked(text)) return -1;
    return record;
}

// Exponent literals become constant records before anything else reads the text.
// The result is written to a new text, so a long list of literals stays linear.
void TKestroComplexEval::FormatareaExponentei(std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;  // text before this is in `out`
    std::size_t i = 0;
    while (i < text.size()) {
        // An 'e' is a candidate only when a sign or a digit follows. In "x*1.5e+3" the mantissa is
        // "1.5" and the exponent "+3", and the text becomes "x*" followed by the placeholder of a
        // record holding 1500.
        if (text[i] != 'e' || i + 1 >= text.size() ||
            !(text[i + 1] == '+' || text[i + 1] == '-' || IsAsciiDigit(text[i + 1]))) {
            ++i;
            continue;
        }
        // The walk to the left stops at `copied`, so it cannot reach back into a literal that has
        // already been replaced.
        std::size_t start = i;
        while (start > copied && !IsOperatorChar(text[start - 1])) --start;
        // Starting two characters on steps over the exponent's sign, which would otherwise end the
        // literal as an operator.
        std::size_t end = i + 2;
        while (end < text.size() && !IsOperatorChar(text[end])) ++end;
        const std::string mantissa = text.substr(start, i - start);
        const std::string exponent = text.substr(i + 1, end - i - 1);
        // An 'e' inside a name also gets this far: "rate2" gives the mantissa "rat", which is no
        // number, so the scan moves on and leaves the name alone.
        if (!IsNumber(mantissa)) {
            ++i;
            continue;
        }
        if (!IsInteger(exponent))
            throw CompileFailure{-11, "FormatareaExponentei-> UNKNOWN EXPRESSION: " + mantissa + "e" + exponent};
        const std::string literal = mantissa + "e" + exponent;
        double value = 0;
        const char* first = literal.data();
        // std::from_chars rejects a leading plus sign, so it is skipped.
        if (*first == '+') ++first;
        const auto [ptr, ec] = std::from_chars(first, literal.data() + literal.size(), value);
        // Comparing the end pointer makes sure the whole literal was read and not just a valid
        // beginning of it.
        if (ec != std::errc() || ptr != literal.data() + literal.size() || std::isinf(value))
            throw CompileFailure{-12, "FormatareaExponentei-> : '" + literal + "' is not a valid floating point value"};
        const int record = NewConstantRecord("(" + literal + ")", EvalValue::Real(value));
        out.append(text, copied, start - copied);
        out += Placeholder(record);
        copied = end;
        i = end;
    }
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

// The text left of the scan is rebuilt in `out` as segments turn into placeholders,
// so each character is copied a bounded number of times however long the text.
void TKestroComplexEval::Compile(std::string& text) {
    // Worked example, "(f(a,b))": the comma compiles "a", giving "(f({1}", and is then copied
    // because a placeholder precedes it. The first ")" compiles "b", giving "(f({1},{2}", and is
    // read again; now the segment is the list "{1},{2}", whose parentheses are consumed, leaving
    // "(f{3}". The last ")" compiles the call "f{3}", and a single placeholder remains.
    std::string out;
    out.reserve(text.size());
    if (!text.empty()) out.push_back(text[0]);
    std::size_t in = 1;
    while (in < text.size()) {
        const char c = text[in];
        // A comma right after a placeholder ends an element that is already compiled, so it is
        // copied through; otherwise the same element would be compiled again without end.
        if (!(c == ')' || (c == ',' && out.back() != '}'))) {
            out.push_back(c);
            ++in;
            continue;
        }
        std::size_t s = out.size();
        bool found = false;
        while (s-- > 0) {
            // Looks back for the start of the segment. A comma followed by "{" separates finished
            // elements and is passed over, so that the whole list becomes one segment. When `out`
            // ends at the comma, the following character is the pending delimiter.
            const char after = s + 1 < out.size() ? out[s + 1] : c;
            if (out[s] == '(' || (out[s] == ',' && after != '{')) { found = true; break; }
        }
        if (!found) throw CompileFailure{-33, "Compile-> SYNTAX ERROR :" + ExpandPlaceholders(out + text.substr(in))};
        const std::string segment = out.substr(s + 1);
        const bool afterParen = out[s] == '(';
        const bool endsAtParen = c == ')';
        // The first operator found is the one that splits the segment, which relies on the text
        // being fully parenthesised. Position 0 means a leading sign.
        std::size_t opPos = std::string::npos;
        for (std::size_t k = 0; k < segment.size(); ++k)
            if (IsBinaryOperatorChar(segment[k])) { opPos = k; break; }

        // The mode tells CompileSegment what to do: operator position plus one, 0 for a single
        // item or call, -1 for a list. The shift by one keeps a leading sign, at position 0, apart
        // from mode 0.
        int mode;
        bool withParens;
        if (opPos != std::string::npos) {
            mode = static_cast<int>(opPos) + 1;
            withParens = afterParen && endsAtParen;
        } else if (afterParen && segment.find(',') == std::string::npos) {
            mode = 0;
            withParens = endsAtParen;
        } else if (afterParen) {
            mode = -1;
            withParens = endsAtParen;
        } else {
            mode = 0;
            withParens = false;
        }

        // A call written directly before "~" is the left side of a definition: the
        // definition's own checks decide about its arguments.
        const bool definedNext = endsAtParen && in + 1 < text.size() && text[in + 1] == '~';
        int record;
        try {
            record = CompileSegment(segment, mode, definedNext);
        } catch (const CompileFailure& failure) {
            const std::int32_t code = failure.code;
            // Codes that already name a precise cause pass through, such as the arithmetic
            // failures of constants, unknown variables and bad definitions. Others, including code
            // 0, are reported as a general syntax error that quotes the segment.
            bool keep = (code >= -41 && code <= -36) || (code >= -32 && code <= -25) || code == -21 ||
                        code == -8 || code == -6 || code > 0;
            // Code -7 is kept only when the text after the colon is free of operator characters;
            // with one in it, the message quotes a fragment of an expression and not a name.
            if (code == -7) {
                const auto colon = failure.text.find(':');
                const std::string name = colon == std::string::npos ? "" : failure.text.substr(colon + 1);
                keep = name.find_first_of("(*+,-./=^~") == std::string::npos;
            }
            if (keep) throw;
            throw CompileFailure{
                -33, "Compile-> SYNTAX ERROR :" +
                         StripOuterParentheses(RemoveRedundantParentheses(ExpandPlaceholders(segment)))};
        }
        // With its parentheses the segment's closing one is used up; otherwise the
        // delimiter stays and is read again.
        out.resize(withParens ? s : s + 1);
        out += Placeholder(record);
        if (withParens) ++in;
    }
    text.swap(out);
    // Anything besides one placeholder means that some text was never enclosed in a segment, so
    // there is no single record for the result.
    if (PlaceholderRecord(text) < 0)
        throw CompileFailure{-33, "Compile-> SYNTAX ERROR :" +
                                      StripOuterParentheses(RemoveRedundantParentheses(ExpandPlaceholders(text)))};
}

int TKestroComplexEval::CompileSegment(const std::string& segment, int mode, bool definedNext) {
    try {
        if (mode > 0) return CompileOperation(segment, mode - 1);
        if (mode < 0) return CompileList(segment);
        const int single = PlaceholderRecord(segment);
        if (single >= 0) {
            // Extra parentheses around a compiled item give a new record that shares the cells and
            // commands of the old one. Clearing `variable` and setting `notAssignable` means "(x)"
            // can be neither assigned to nor used as a parameter name in a definition.
            TRecord1 r = listStr_[single];
            r.text = texts_.Join({"(", RecordTexts::Piece::Of(r.text), ")"});
            r.variable = 0;
            r.notAssignable = true;
            return NewRecord(std::move(r));
        }
        const std::size_t brace = segment.find('{');
        // Text before the brace is a function name and the placeholder is its argument record, as
        // in "f{3}".
        if (brace != std::string::npos && brace > 0) {
            const int arg = PlaceholderRecord(std::string_view(segment).substr(brace));
            if (arg >= 0) return CompileCall(segment.substr(0, brace), arg, definedNext);
        }
        return ResolveOperand(segment);
    } catch (const CompileFailure&) {
        throw;
    } catch (const std::exception& e) {
        // Standard exceptions leave with code 0, which Compile then reports as a syntax error,
        // while a CompileFailure keeps its own code.
        throw CompileFailure{0, "ExpresieSemanticCorecta-> SYNTAX ERROR : " + ExpandPlaceholders(segment) + " : " +
                                    e.what()};
    }
}

// A placeholder names its record; anything else is a leaf.
int TKestroComplexEval::ResolveOperand(const std::string& text) {
    const int ph = PlaceholderRecord(text);
    if (ph >= 0) return ph;
    const int r = EvalString(text);
    if (r >= 0) return r;
    // A well-formed name that resolved to nothing is an unknown variable; for other text the
    // failure is taken from errorCode_ and errorText_ as they stand after this check.
    if (CheckIdentName(text, false))
        throw CompileFailure{-32, "ExpresieSemanticCorecta->  UNKNOWN VARIABLE: " + text};
    throw CompileFailure{errorCode_, errorText_};
}

// The order of the lookups decides what a name means: numbers come first, then variables, date
// literals, built-ins, host functions and run-time functions. A variable therefore hides a
// function of the same name. Returns -1 when nothing matches, leaving the error to the caller.
int TKestroComplexEval::EvalString(const std::string& text) {
    const int existing = FindRecordByText(text);
    if (existing >= 0) return existing;
    if (IsNumberWithExponent(text)) {
        EvalValue v;
        // In currency mode a literal with an exponent is still stored as a real, since the tick
        // parser takes digits and a point only.
        if (currencyMode_ && text.find('e') == std::string::npos) {
            std::int64_t ticks = 0;
            if (!ParseCurrencyLiteral(text, ticks))
                throw CompileFailure{0, "EvalString-> : '" + text + "' is not a valid currency value"};
            v = EvalValue::CurrencyTicks(ticks);
        } else {
            double d = 0;
            const char* first = text.data();
            if (*first == '+') ++first;
            // An exponent may be left empty: "2e" is 2.
            const char* last = text.data() + text.size();
            if (text.back() == 'e') --last;
            const auto [ptr, ec] = std::from_chars(first, last, d);
            if (ec != std::errc() || ptr != last)
                throw CompileFailure{0, "EvalString-> : '" + text + "' is not a valid floating point value"};
            v = EvalValue::Real(d);
        }
        return NewConstantRecord(text, v);
    }
    // The record uses the variable's own cell instead of a copy, so procedures compiled from it
    // work on the value the variable has when they run. A protected variable cannot be assigned
    // and counts as static.
    if (const int var = FindVariable(text); var > 0) {
        TRecord1 r;
        r.text = texts_.Leaf(text);
        r.values = NewVector(1);
        (*r.values)[0] = varVect_[var - 1].Value;
        r.dependsOnVariables = true;
        r.variable = var;
        const bool prot = varVect_[var - 1].Protected != 0;
        r.notAssignable = prot;
        r.isStatic = prot;
        if (derivationRequested_)
            r.derivativeText = ToLowerAscii(text) == ToLowerAscii(derivativeVariable_) ? "1" : "0";
        return NewRecord(std::move(r));
    }
    if (IsDateTimeLiteral(text)) {
        double serial = 0;
        std::string error;
        if (!ParseDateTimeLiteral(text, serial, error)) throw CompileFailure{0, error};
        return NewConstantRecord(text, EvalValue::DateTime(serial));
    }
    // The -1 passed as the argument record marks a call written without arguments.
    if (const int code = FindBuiltin(text); code > 0) return CompileBuiltinCall(code, texts_.Leaf(text), -1);
    if (const int h = FindHostFunction(text); h >= 0) return CompileHostCall(h, texts_.Leaf(text), -1);
    if (const int f = FindRunTimeFunction(text); f >= 0) return CompileRunTimeCall(f, texts_.Leaf(text), -1);
    // In this mode an unknown name is declared on the spot and looked up again, when the variable
    // branch finds it. hasError_ is cleared on failure because the exception now carries the
    // error.
    if (declareMode_ == 1 && text.find('(') == std::string::npos) {
        PuneNumeVar(VarCount() + 1, text);
        if (hasError_) {
            hasError_ = false;
            throw CompileFailure{errorCode_, errorText_};
        }
        return EvalString(text);
    }
    return -1;
}

int TKestroComplexEval::CompileOperation(const std::string& segment, int p) {
    const char op = segment[p];
    const std::string rightText = segment.substr(p + 1);
    // The right side is resolved first because the unary signs need nothing else.
    const int right = ResolveOperand(rightText);
    if (p == 0 && (op == '+' || op == '-')) {
        if (op == '+') return right;
        const int operand = listStr_[right].text;
        // Two minus signs cancel: negating an operand whose text is "-x" resolves "x" instead of
        // stacking another multiplication.
        if (texts_.Length(operand) > 0 && texts_.First(operand) == '-') return ResolveOperand(TextOf(right).substr(1));
        const int text = texts_.Join({"-", RecordTexts::Piece::Of(operand)});
        if (const int shared = FindRecordByText(text); shared >= 0) return shared;
        // A unary minus is compiled as a product with -1 but keeps the text "-x". As -1 does not
        // depend on variables, the product leaves isLinear_ alone.
        const int minusOne = EvalString("-1");
        return EvalExpres(minusOne, right, '*', text);
    }
    const int left = ResolveOperand(segment.substr(0, p));
    // The text is built from the operands' full texts, so equal sub-expressions get equal texts
    // and share one record, with one result cell and one procedure, unless they are volatile.
    const int text = texts_.Join({"(", RecordTexts::Piece::Of(listStr_[left].text), std::string_view(&op, 1),
                                  RecordTexts::Piece::Of(listStr_[right].text), ")"});
    if (const int shared = FindRecordByText(text); shared >= 0) return shared;
    return EvalExpres(left, right, op, text);
}

int TKestroComplexEval::CompileList(const std::string& segment) {
    std::vector<int> elements;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = segment.find(',', start);
        const std::string part = segment.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const int r = PlaceholderRecord(part);
        // Compile has reduced each element to a placeholder by the time it passes a list, so any
        // other text here is an error.
        if (r < 0) throw CompileFailure{0, "list element is not compiled"};
        elements.push_back(r);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::vector<RecordTexts::Piece> pieces{"("};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) pieces.emplace_back(",");
        pieces.push_back(RecordTexts::Piece::Of(listStr_[elements[i]].text));
    }
    pieces.emplace_back(")");
    const int text = texts_.Join(pieces);
    if (const int shared = FindRecordByText(text); shared >= 0) return shared;
    TRecord1 r;
    r.text = text;
    std::size_t total = 0;
    // `values` is flat while `elements` keeps the structure: the list (x,(1,2)) has three values
    // but two elements.
    for (int e : elements) total += listStr_[e].values->size();
    r.values = NewVector(0);
    r.values->reserve(total);
    r.dependsOnVariables = false;
    // Starts as true and is narrowed by each element, so one non-static element makes the whole
    // list non-static.
    r.isStatic = true;
    r.isList = true;
    for (int e : elements) {
        const TRecord1& el = listStr_[e];
        r.values->insert(r.values->end(), el.values->begin(), el.values->end());
        r.elements.push_back(e);
        AppendCommands(r.commands, e);
        r.dependsOnVariables = r.dependsOnVariables || el.dependsOnVariables;
        r.isStatic = r.isStatic && el.isStatic;
    }
    if (derivationRequested_) {
        std::string list = "(";
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const DerivText& d = listStr_[elements[i]].derivativeText;
            if (i > 0) list += ",";
            // An element without a derivative is written as "nan" to keep the positions aligned
            // with the elements. A list text over the length limit is dropped, leaving the
            // derivative empty.
            list += d.empty() ? "nan" : RawText(d);
        }
        list += ")";
        if (list.size() <= kMaxDerivativeLength) r.derivativeText = std::move(list);
    }
    return NewRecord(std::move(r));
}

// Finds an exponent written as p/q so that the power can take real odd roots of negative bases:
// for x^(1/3), the text "1/3" gives the cells of 1 and 3. Each part must be a leaf or an already
// compiled text with one value; otherwise the result is false and the plain power is used.
bool TKestroComplexEval::TryPowerQuotient(int right, EvalValue*& numerator, EvalValue*& denominator) {
    const std::string t = StripOuterParentheses(TextOf(right));
    int depth = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '(') ++depth;
        else if (t[i] == ')') --depth;
        else if (t[i] == '/' && depth == 0) {
            try {
                const int n = EvalString(t.substr(0, i));
                const int d = EvalString(t.substr(i + 1));
                if (n < 0 || d < 0 || listStr_[n].count() != 1 || listStr_[d].count() != 1) return false;
                numerator = listStr_[n].cell();
                denominator = listStr_[d].cell();
                return true;
            } catch (const CompileFailure&) {
                return false;
            }
        }
    }
    return false;
}

int TKestroComplexEval::EvalExpres(int left, int right, char op, int text) {
    // Resolving the quotient may add records, so it runs before references into the list are taken.
    EvalValue* numerator = nullptr;
    EvalValue* denominator = nullptr;
    const bool quotient = op == '^' && TryPowerQuotient(right, numerator, denominator);
    // These references hold only while no record is added, so each path below leaves NewRecord to
    // its final statement.
    const TRecord1& L = listStr_[left];
    const TRecord1& R = listStr_[right];
    if (L.count() != 1 || R.count() != 1)
        throw CompileFailure{0, "EvalExpres-> a list cannot be an operand of '" + std::string(1, op) + "'"};
    TRecord1 rec;
    rec.text = text;
    rec.values = NewVector(1);
    EvalValue* out = NewCell();
    (*rec.values)[0] = out;
    rec.isStatic = L.isStatic && R.isStatic;
    rec.notAssignable = true;
    if (derivationRequested_) {
        // When both operands are constant, the derivative is taken from the folded value further
        // down, so no rule is applied here.
        const bool folded = op != '=' && op != '~' && !L.dependsOnVariables && !R.dependsOnVariables;
        // The rules of "+", "-" and "=" read no operand text: a long sum is not spelled out at every term.
        const bool readsTexts = op != '+' && op != '-' && op != '=';
        std::string leftText, rightText;
        if (!folded)
            rec.derivativeText = DeriveOperator(op, OperandForDerivative(left, leftText, readsTexts),
                                                OperandForDerivative(right, rightText, readsTexts));
    }

    // The numbers 1 to 4 equal kOpMul to kOpSub; 5 is power, 6 assignment and 7 definition. The
    // constant-failure codes below are derived from them.
    const std::uint16_t kind = op == '*' ? 1 : op == '/' ? 2 : op == '+' ? 3 : op == '-' ? 4 : op == '^' ? 5
                             : op == '=' ? 6 : 7;
    if (op == '~') {
        try {
            DefineRunTimeFunction(left, right);
        } catch (const CompileFailure& f) {
            throw CompileFailure{f.code, "EvalExpres-> " + f.text};
        }
        isLinear_ = false;
        // The commands of both sides are left out on purpose: evaluating a definition must not run
        // its body, which DefineRunTimeFunction has stored for the calls.
        rec.commands.push_back(EmitProcedure(7, {L.cell(), R.cell()}, out));
        rec.dependsOnVariables = true;
        return NewRecord(std::move(rec));
    }
    if (op == '=') {
        // Constants folded from operators, parenthesised items and protected variables all carry
        // this flag, so something like (a+b)=3 is refused at compile time.
        if (L.notAssignable)
            throw CompileFailure{-21, "EvalExpres-> PROTECTED EXPRESSION ON =: " + TextOf(left)};
        isLinear_ = false;
        AppendCommands(rec.commands, left);
        AppendCommands(rec.commands, right);
        rec.commands.push_back(EmitProcedure(6, {L.cell(), R.cell()}, out));
        rec.dependsOnVariables = true;
        return NewRecord(std::move(rec));
    }

    // With no variable on either side the result is computed now and stored in the cell. The
    // record gets no commands, so nothing is left to do at evaluation.
    if (!L.dependsOnVariables && !R.dependsOnVariables) {
        const EvalValue lv = *L.cell(), rv = *R.cell();
        try {
            if (op == '^') {
                if (quotient) ApplyPower3(lv, *numerator, *denominator, *out);
                else ApplyPower(lv, rv, *out);
            } else {
                ApplyArithmetic(kind, lv, rv, *out);
            }
        } catch (const MathError& m) {
            mathExceptionKind_ = m.kind();
            // Gives -25 for "*", -26 for "/", -27 for "+", -28 for "-" and -29 for "^", all within
            // the range Compile passes on unchanged.
            const std::int32_t code = -24 - kind;
            throw CompileFailure{code, "ExceptieExprConst-> " + MathExceptionText(m.kind()) + " : " +
                                           ValueToText(lv) + " " + op + " " + ValueToText(rv)};
        } catch (const std::exception& e) {
            mathExceptionKind_ = 0;
            throw CompileFailure{0, "EvalExpres-> EXCEPTION ERROR ON " + ValueToText(lv) + " " + op + " " +
                                        ValueToText(rv) + " : " + e.what()};
        }
        if (derivationRequested_) rec.derivativeText = FoldedDerivative(*out);
        return NewRecord(std::move(rec));
    }
    // Linearity is judged by form: a product of two variable parts, a variable divisor or any
    // power with a variable operand clears the flag, so even x^1 counts as non-linear.
    if (op == '*' && L.dependsOnVariables && R.dependsOnVariables) isLinear_ = false;
    if (op == '/' && R.dependsOnVariables) isLinear_ = false;
    if (op == '^') isLinear_ = false;
    // Operand commands go in before the procedure itself, since it reads the cells they fill.
    AppendCommands(rec.commands, left);
    AppendCommands(rec.commands, right);
    // Both forms of power use kind 5; the operand count, three against two, tells a quotient
    // exponent from a plain one.
    const int proc = quotient ? EmitProcedure(5, {L.cell(), numerator, denominator}, out)
                              : EmitProcedure(kind, {L.cell(), R.cell()}, out);
    rec.commands.push_back(proc);
    rec.dependsOnVariables = true;
    return NewRecord(std::move(rec));
}

void TKestroComplexEval::DefineRunTimeFunction(int left, int right) {
    const TRecord1& L = listStr_[left];
    const TRecord1& R = listStr_[right];
    const std::string lt = TextOf(left);
    const std::size_t paren = lt.find('(');
    // The name is what stands before the first parenthesis, so a left side without one, or
    // starting with one as in "(a+b)", has no usable name.
    if (paren == std::string::npos || paren == 0)
        throw CompileFailure{-36, "INVALID FUNCTION NAME ON ~ : " + lt};
    const std::string name = lt.substr(0, paren);
    if (FindBuiltin(name) > 0 || FindHostFunction(name) >= 0)
        throw CompileFailure{-21, "PROTECTED EXPRESSION ON ~: " + lt};
    const int index = FindRunTimeFunction(name);
    // The function must already have an entry in funcArray_; this step only fills it in.
    if (index < 0) throw CompileFailure{-22, "PROGRAMING ERROR ON ~ : " + lt};
    FuncRecord& f = funcArray_[index];
    if (f.defined) throw CompileFailure{-37, "THIS FUNCTION WAS DEFINED ON ~ : " + lt};
    if (static_cast<int>(L.elements.size()) != f.parameterCount) throw CompileFailure{-39, "INVALID ARGUMENTS COUNT  FOR : " + lt};
    const PComand& args = L.elements;
    std::vector<EvalValue*> params;
    for (int a : args) {
        const TRecord1& arg = listStr_[a];
        // A parameter has to be a bare variable; constants, expressions and "(x)" have variable 0
        // and are refused.
        if (arg.variable == 0)
            throw CompileFailure{-40, "INVALID ARGUMENT NAME FOR : " + lt + " : " + TextOf(a)};
        // Repeated parameters are recognised by their cell, because one variable's records share
        // its cell: f(x,x) fails here.
        for (EvalValue* p : params)
            if (p == arg.cell()) throw CompileFailure{-41, "INVALID ARGUMENT SYNTAX FOR : " + lt + " : " + TextOf(a)};
        params.push_back(arg.cell());
    }
    if (static_cast<int>(params.size()) != f.parameterCount)
        throw CompileFailure{-39, "INVALID ARGUMENTS COUNT  FOR : " + lt};
    // The parameters are the variables' own cells, the same ones the body's procedures read, so a
    // value placed in them reaches the body.
    f.parameters = params;
    f.bodyResult = R.values;
    // The body is flattened to plain procedure numbers, so running it does not need the record
    // list.
    f.bodyCommands.numbers = CommandsOf(right);
    f.definitionText = StripOuterParentheses(RemoveRedundantParentheses(lt)) + "~" +
                       StripOuterParentheses(RemoveRedundantParentheses(TextOf(right)));
    // Set last, so a definition that fails one of the checks above leaves the function undefined.
    f.defined = true;
}

}  // namespace numora
