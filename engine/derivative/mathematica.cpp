/*
 * Rewrites an expression in Mathematica syntax through a chain of text passes. Number exponents
 * are converted first, then a recursive converter replaces named calls by bracketed forms, and
 * after that constants and host names are respelled as whole words and odd number spellings
 * repaired. Several expressions end up as one list in braces. The converter looks brackets up by
 * their position in the text it was constructed with, so its input must not change between
 * construction and conversion.
 */
#include "engine/derivative/mathematica.h"

#include <cmath>

#include "engine/builtin_table.h"
#include "engine/lexical.h"
#include "engine/text_passes.h"

namespace numora {

namespace {

// Nesting beyond this is left as it stands rather than risk the machine stack.
constexpr int kMaxConversionDepth = 2000;

// Square brackets count as well, since the scans also run over text in which calls have already
// been converted.
bool IsDelimiter(char c) { return IsOperatorChar(c) || c == '[' || c == ']'; }
bool IsOpener(char c) { return c == '(' || c == '['; }
bool IsCloser(char c) { return c == ')' || c == ']'; }

// Splits at commas outside brackets, counting round and square ones in a single depth. Empty items
// are kept, so "a,,f[b,c]" gives "a", "" and "f[b,c]", and an empty text gives one empty item.
std::vector<std::string> SplitTopLevel(std::string_view t) {
    std::vector<std::string> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (IsOpener(t[i])) ++depth;
        else if (IsCloser(t[i])) --depth;
        else if (t[i] == ',' && depth == 0) {
            parts.emplace_back(t.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.emplace_back(t.substr(start));
    return parts;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += ",";
        out += parts[i];
    }
    return out;
}

// "1.5e10" -> "1.5*^10": numbers written with an exponent.
std::string ExponentsToMathematica(const std::string& t) {
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == 'e' && i > 0) {
            // Walk back through the output to the start of the word, which must be a number for
            // the "e" to be an exponent mark. In "x1e5" the word before it is "x1", so the text
            // stays as it is.
            std::size_t start = out.size();
            while (start > 0 && !IsDelimiter(out[start - 1])) --start;
            std::size_t j = i + 1;
            if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
            std::size_t digits = j;
            while (digits < t.size() && IsAsciiDigit(t[digits])) ++digits;
            // At least one digit is needed, and the word must end after the digits.
            const bool exponentOk = digits > j && (digits == t.size() || IsDelimiter(t[digits]));
            if (exponentOk && IsNumber(std::string_view(out).substr(start))) {
                // Only the "e" is replaced; the sign and digits are copied by the following
                // rounds, so "2e-5" becomes "2*^-5".
                out += "*^";
                continue;
            }
        }
        out.push_back(t[i]);
    }
    return out;
}

// Picks the Mathematica form for a function code. The arguments must already be converted; most
// codes just change the head and pass the list on in the same order.
std::string BuiltinForm(int code, const std::string& name, const std::vector<std::string>& args) {
    const std::string all = Join(args);
    const auto call = [&](const char* head) { return std::string(head) + "[" + all + "]"; };
    const std::string a = args.empty() ? "" : args[0];
    const std::string b = args.size() > 1 ? args[1] : "";
    switch (code) {
        case 2: return call("Exp");
        case 3: return call("Cos");
        case 4: return call("Sin");
        case 5: return call("Tan");
        case 6: case 54: return call("Cot");
        case 7: return call("Sqrt");
        case 8: return call("Abs");
        // Code 47 has its base first, which is also where two-argument Log expects it.
        case 9: case 66: case 47: return call("Log");
        case 10: case 71: return call("Ceiling");
        case 11: return "Power[" + all + ",2]";
        case 12: case 70: return call("IntegerPart");
        case 13: return "Log[1+" + all + "]";
        case 14: return "Log[10," + all + "]";
        case 15: return "Log[2," + all + "]";
        case 16: case 69: return call("FractionalPart");
        case 17: return call("ArcCos");
        case 18: return call("ArcCosh");
        case 19: return call("Cosh");
        case 20: return call("ArcSin");
        case 21: return call("ArcSinh");
        case 22: return call("Sinh");
        case 23: return call("ArcTan");
        case 24: return call("ArcTanh");
        case 25: return call("Tanh");
        // Swapped because ArcTan takes x before y: arguments 1,2 become "ArcTan[2,1]".
        case 26: return "ArcTan[" + b + "," + a + "]";
        case 27: return call("Max");
        case 28: return call("Min");
        // Three arguments give "(1/3*Plus[a,b,c])". The splitter returns at least one item even
        // for empty parentheses, so the divisor is not zero.
        case 29: return "(1/" + std::to_string(args.size()) + "*Plus[" + all + "])";
        case 30: return call("Plus");
        case 31: return call("Equal");
        case 32: return call("Unequal");
        case 33: return call("Less");
        case 34: return call("Greater");
        case 35: return call("LessEqual");
        case 36: return call("GreaterEqual");
        case 37: return call("And");
        case 38: return call("Or");
        case 39: return call("Not");
        case 40: return call("If");
        case 41: return call("CompoundExpression");
        case 42: return call("While");
        case 45: return "(Pi/180)*" + all;
        case 46: return all + "/Degree";
        case 48: return call("Floor");
        case 49: return call("Power");
        // SameQ yields True or False for any operands, whereas an Equal with Indeterminate would
        // not decide the question.
        case 51: return "SameQ[Indeterminate," + all + "]";
        case 52: case 64: return call("Sec");
        case 53: return call("Sech");
        case 55: return call("Coth");
        case 56: return call("ArcCot");
        case 57: return call("ArcCoth");
        case 58: return call("ArcSec");
        case 59: return call("ArcSech");
        case 60: case 65: return call("Csc");
        case 61: return call("Csch");
        case 62: return call("ArcCsc");
        case 63: return call("ArcCsch");
        case 67: return call("Sign");
        case 68: return call("Xor");
        case 76: return call("DirectedInfinity");
        case 77: {
            // A literal argument is truncated and, if positive, selects integers from 0 to one
            // below it: 6.9 gives "Random[Integer,{0,6-1}]". Other arguments give "Random[]". The
            // lone "." is held back because std::stod throws on text without digits.
            if (IsNumber(all) && all != ".") {
                const double k = std::trunc(std::stod(all));
                if (k > 0) return "Random[Integer,{0," + std::to_string(static_cast<long long>(k)) + "-1}]";
            }
            return "Random[]";
        }
        case 80: return call("Mod");
        case 81: case 82: return call("Quotient");
        case 83: return call("Complex");
        case 84: return "SameQ[Complex,Head[" + all + "]]";
        case 85:
            // Mathematica gives integers and fractions heads of their own, so testing for Real
            // alone would reject 2 and 1/2.
            return "Or[SameQ[Real,Head[" + all + "]],SameQ[Integer,Head[" + all + "]],SameQ[Rational,Head[" + all +
                   "]]]";
        case 86: return call("Re");
        case 87: return call("Im");
        case 88: return call("Conjugate");
        case 89: return call("Arg");
        case 90: return "Or[SameQ[True," + all + "],SameQ[False," + all + "]]";
        case 91: return "SameQ[Null," + all + "]";
        // Modulus times Exp of i times the angle, with Complex[0,1] as i.
        case 92: return "Times[" + a + ",Exp[Complex[0,1]*" + b + "]]";
        case 93: return call("Real2Curr");
        case 94: return call("Curr2Real");
        case 95: return call("IsCurrency");
        case 96: return call("IsDateTime");
        default: return name + "[" + all + "]";
    }
}

// Converts calls recursively over parts of one text. It keeps a reference to the context, which
// must outlive it, and bracket positions that refer to the whole text; hence each part comes with
// its offset in `base`.
class CallConverter {
public:
    // `whole` is the text every Convert call reads a part of; the closer of each
    // opener in it is found once, so that nested calls do not rescan their ends.
    CallConverter(const MathematicaContext& c, std::string_view whole)
        : context_(c), closer_(ClosingPartners(whole, true)) {}

    // Converts t, the part of the whole text that starts at `base`.
    std::string Convert(std::string_view t, std::size_t base, int depth) {
        if (depth > kMaxConversionDepth) return std::string(t);
        std::string out;
        std::size_t i = 0;
        while (i < t.size()) {
            const char c = t[i];
            if (!IsOpener(c)) {
                out.push_back(c);
                ++i;
                continue;
            }
            // Characters are copied as they come, so when an opener is met its function name
            // already stands at the end of the output. No name there means a plain group.
            std::size_t nameStart = out.size();
            while (nameStart > 0 && !IsDelimiter(out[nameStart - 1])) --nameStart;
            const std::size_t close = nameStart == out.size() ? std::string_view::npos : Closer(t, base, i);
            if (close == std::string_view::npos) {
                out.push_back(c);  // a group without a name: go on inside it
                ++i;
                continue;
            }
            const std::string name = out.substr(nameStart);
            // The name is taken back from the output, because the converted form may spell it
            // differently or put text before it.
            out.erase(nameStart);
            std::vector<std::string> args;
            for (const auto& [at, length] : Split(t.substr(i + 1, close - i - 1), base + i + 1))
                args.push_back(StripOuterParentheses(Convert(t.substr(i + 1 + at, length), base + i + 1 + at, depth + 1)));
            std::size_t next = close + 1;
            // A "~" right after the call marks a definition: parameters become patterns and the
            // body follows ":=", so f(x)~x+1 turns into "f[x_]:=x+1".
            if (next < t.size() && t[next] == '~') {
                for (std::string& a : args) a += "_";
                // The body runs to the end of its list item; its outer pair adds nothing after ":=".
                std::size_t end = next + 1;
                for (int level = 0; end < t.size(); ++end) {
                    // A closer that was not opened inside the body belongs to a surrounding group
                    // and ends the body, as does a comma at the body's own level.
                    if (IsOpener(t[end])) ++level;
                    else if (IsCloser(t[end]) && --level < 0) break;
                    else if (t[end] == ',' && level == 0) break;
                }
                const std::string body = Convert(t.substr(next + 1, end - next - 1), base + next + 1, depth + 1);
                out += name + "[" + Join(args) + "]:=" + StripOuterParentheses(body);
                // Resuming at the end character leaves that comma or closer for the main loop to
                // copy.
                i = end;
                continue;
            }
            std::string written = Written(name, args);
            // Handles a call wrapped in its own pair with an apostrophe after it. The opening
            // parenthesis is already in the output and is removed there, while the closer and
            // apostrophe are skipped: "(sin(x))'" with variable x gives "D[Sin[x],x]".
            if (next + 1 < t.size() && t[next] == ')' && t[next + 1] == '\'' && !out.empty() && out.back() == '(') {
                out.pop_back();  // the pair that wrapped the call goes with the apostrophe
                out += "D[" + written + "," + context_.derivativeVariable + "]";
                i = next + 2;
                continue;
            }
            out += written;
            i = next;
        }
        return out;
    }

private:
    // Built-ins take precedence over host functions, and those over run-time functions. Matching
    // ignores case and the registered spelling is written; an unknown name stays as typed.
    std::string Written(const std::string& name, const std::vector<std::string>& args) const {
        const std::string lower = ToLowerAscii(name);
        if (const int code = FindBuiltin(lower); code > 0) return BuiltinForm(code, name, args);
        for (const auto& h : context_.hostFunctions)
            if (ToLowerAscii(h.name) == lower) return h.name + "[" + Join(args) + "]";
        for (const auto& f : context_.runTimeFunctions)
            if (ToLowerAscii(f) == lower) return f + "[" + Join(args) + "]";
        return name + "[" + Join(args) + "]";
    }

    static constexpr std::size_t kNone = std::string_view::npos;

    // The closer of the opener at t[open], as a scan of t alone would find it.
    std::size_t Closer(std::string_view t, std::size_t base, std::size_t open) const {
        const std::size_t at = closer_[base + open];
        // A closer beyond the end of t counts as none: with base 10 and t of length 5, one at
        // position 20 lies outside and the opener is treated as unclosed.
        return at == kNone || at >= base + t.size() ? kNone : at - base;
    }

    // The items of t separated by commas outside brackets, as offsets into t and
    // lengths; groups that close inside t are stepped over whole.
    std::vector<std::pair<std::size_t, std::size_t>> Split(std::string_view t, std::size_t base) const {
        std::vector<std::pair<std::size_t, std::size_t>> parts;
        int depth = 0;
        std::size_t start = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (IsOpener(t[i])) {
                // Stepping over a group is right only while depth is not negative. After a stray
                // closer the inside of the next group is at depth 0, where its commas do split, so
                // it has to be scanned character by character.
                const std::size_t close = depth >= 0 ? Closer(t, base, i) : kNone;
                if (close != kNone) i = close;
                else ++depth;
            } else if (IsCloser(t[i])) {
                --depth;
            } else if (t[i] == ',' && depth == 0) {
                parts.emplace_back(start, i - start);
                start = i + 1;
            }
        }
        parts.emplace_back(start, t.size() - start);
        return parts;
    }

    const MathematicaContext& context_;
    std::vector<std::size_t> closer_;
};

// Replaces whole words (between delimiters or the ends) equal to `word`.
std::string ReplaceWord(const std::string& t, std::string_view word, std::string_view replacement) {
    std::string out;
    std::size_t i = 0;
    while (i < t.size()) {
        // Boundaries are checked in the input, not the output, so a replacement is not examined
        // again. Matching is case-sensitive: "e" changes in "Sin[e]" but not within a longer word.
        const bool startOk = i == 0 || IsDelimiter(t[i - 1]);
        const std::size_t end = i + word.size();
        if (startOk && t.compare(i, word.size(), word) == 0 && (end == t.size() || IsDelimiter(t[end]))) {
            out += replacement;
            i = end;
        } else {
            out.push_back(t[i++]);
        }
    }
    return out;
}

std::string FixNumbers(const std::string& t) {
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        const bool nextIsEnd = i + 1 == t.size() || IsDelimiter(t[i + 1]);
        const bool prevIsEnd = i == 0 || IsDelimiter(t[i - 1]);
        // Drops an "e" left at the end of a number with no exponent after it, so "5e" becomes "5".
        // The word up to the "e" must be a number, which leaves a name such as "x2e" alone.
        if (c == 'e' && i > 0 && (IsAsciiDigit(t[i - 1]) || t[i - 1] == '.') && nextIsEnd) {
            std::size_t start = i;
            while (start > 0 && !IsDelimiter(t[start - 1])) --start;
            if (IsNumber(std::string_view(t).substr(start, i - start))) continue;
        }
        // A point standing alone is read as zero.
        if (c == '.' && prevIsEnd && nextIsEnd) {
            out.push_back('0');
            continue;
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace

std::string WriteMathematica(std::string_view source, const MathematicaContext& context) {
    std::string text(source);
    WrapCallsPowersAndSigns(text);
    text = RemoveRedundantParentheses(ExponentsToMathematica(text));

    // The same text is passed as the whole and as the part at offset 0; the result is assigned
    // after the conversion has finished with it.
    text = CallConverter(context, text).Convert(text, 0, 0);

    static constexpr std::string_view kCapitalised[] = {"infinity", "pi", "e", "indeterminate",
                                                         "true", "false", "degree", "null"};
    for (std::string_view word : kCapitalised) {
        std::string capital(word);
        // The shift to upper case relies on the words in the table starting with a lower-case
        // letter.
        capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
        text = ReplaceWord(text, word, capital);
    }
    text = ReplaceWord(text, "nan", "Indeterminate");
    // The parentheses hold the number together next to a power or another operator.
    text = ReplaceWord(text, "zero", "(1.0*^-13)");
    text = ReplaceWord(text, "inf", "Infinity");
    for (const auto& h : context.hostFunctions)
        if (h.argCount <= 0) text = ReplaceWord(text, ToLowerAscii(h.name), h.name);

    text = FixNumbers(text);

    if (context.expressionCount > 1) {
        // The outer pair has to go first, or the commas would lie at depth 1 and nothing would be
        // split. "(Sin[x],(y))" becomes "{Sin[x],y}".
        std::vector<std::string> items = SplitTopLevel(StripOuterParentheses(text));
        for (std::string& item : items) item = StripOuterParentheses(item);
        text = "{" + Join(items) + "}";
    }
    return StripOuterParentheses(text);
}

}  // namespace numora
