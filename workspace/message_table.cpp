/*
 * Turns an engine error code into the text shown to the user. Positive codes name a built-in or
 * host function and negative ones pick a row of a fixed table, with division handled in code. The
 * same code can read differently depending on whether the parse or the execute handler asks. Most
 * texts are completed with a detail cut from the engine's own message, and some with the kind of
 * math error.
 */
#include "workspace/message_table.h"

#include <algorithm>
#include <array>

#include "common/ascii_text.h"
#include "engine/builtin_table.h"

namespace numora::workspace {
namespace {

// How one handler builds its message for one code.
enum class Form : std::uint8_t {
    EngineText,  // ErrorText unchanged
    Plain,       // the fixed text alone
    Detail,      // text + detail
    DetailKind,  // text + detail + kind
};

// Each handler has its own text and form. A null text must go with EngineText, the one form that
// does not read it. Codes must be unique, since the search stops at the first match.
struct MessageRow {
    std::int32_t code;
    const char* parseText;
    Form parse;
    const char* executeText;
    Form execute;
};

// Short names that keep the rows of the table readable.
constexpr Form E = Form::EngineText;
constexpr Form P = Form::Plain;
constexpr Form D = Form::Detail;
constexpr Form DK = Form::DetailKind;

// -26 (division) is built in code: its text depends on the kind.
constexpr std::array<MessageRow, 40> kMessages = {{
    {-1, "No math expression was parsed", P, "No math expression was parsed", P},
    {-2, "Mismatched parenthesis", P, nullptr, E},
    {-3, "Invalid name of derivative variable", D, nullptr, E},
    {-4, "Mathematical expression is empty", P, nullptr, E},
    {-5, "Identifier cannot be empty", P, nullptr, E},
    {-6, "Identifier length is too long", D, nullptr, E},
    {-7, "Invalid identifier", D, nullptr, E},
    {-8, "Identifier cannot be a reserved name", D, nullptr, E},
    {-9, "Identifier already exists", D, nullptr, E},
    {-10, "Dublicating user identifier", D, nullptr, E},
    {-11, "Unknown expression", D, nullptr, E},
    {-12, "Invalid exponent value", D, nullptr, E},
    {-13, "Set 'OriginalMathExpressionString' to FALSE for differentiation or for Mathematica 4.1 export", P,
     nullptr, E},
    {-14, "Mathematical expression string was erased", P, nullptr, E},
    {-15, "Use 'VerifySyntaxSemanticsAndDerivation' for differentiation", P, nullptr, E},
    {-16, "Derivative expression string was erased", P, nullptr, E},
    {-17, "Variable count and value caunt do not corespond", P, "Variable count and value caunt do not corespond", P},
    {-18, "Use 'DoVectorOfMathExpressions' for calculate a vector of math expression", P,
     "Use 'DoVectorOfMathExpressions' for calculate a vector of math expression", P},
    {-19, "Function number must be less", D, nullptr, E},
    {-20, "Function address cannot be nil", D, nullptr, E},
    {-21, "Cannot set value for protected expression", D, nullptr, E},
    {-22, "Invalid expression", D, nullptr, E},
    {-23, nullptr, E, "Execution error", D},
    {-25, "Invalid value for *", DK, "Invalid value for *", DK},
    {-27, "Invalid value for +", DK, "Invalid value for +", DK},
    {-28, "Invalid value for -", DK, "Invalid value for -", DK},
    {-29, "Invalid value for ^", DK, "Invalid value for ^", DK},
    {-30, "Invalid value for =", DK, "Invalid value for =", DK},
    {-31, "Undefined function", D, nullptr, E},
    {-32, "Undefined variable", D, nullptr, E},
    {-33, "Syntax error", D, nullptr, E},
    {-34, "Comma syntax error", D, nullptr, E},
    {-35, nullptr, E, "Fatal error", D},
    {-36, "Invalid function name", D, nullptr, E},
    {-37, "Dublicating defined function", D, nullptr, E},
    {-38, "Defined function was not implimented", D, nullptr, E},
    {-39, "Invalid arguments number for defined function", D, nullptr, E},
    {-40, "Invalid argument name for defined function", D, nullptr, E},
    {-41, "Dublicating argument name for defined function", D, nullptr, E},
    {-42, nullptr, E, "Stack overflow", D},
}};

// Kept out of the table because a zero divisor replaces the whole message, which no Form can
// express.
constexpr std::int32_t kDivision = -26;
constexpr const char* kDivisionByZero = "Division by 0";
constexpr const char* kDivisionByZeroAtRun = "Division by 0 ";  // the execute handler's, with its blank
constexpr const char* kInvalidDivision = "Invalid value for /";
constexpr const char* kInvalidValueFor = "Invalid value for ";
constexpr const char* kInvalidArgumentCount = "Invalid number of function arguments for: ";
// Must stay the position of " : ZeroDivide" in kKindTexts.
constexpr int kZeroDivideKind = 4;
// Counts the leading " : " too, so at most 253 characters of the engine's text remain.
constexpr std::size_t kMaxDetail = 256;

// Indexed by the engine's math exception kind, so the order matters: 0 is NONMATH and 5 is
// InvalidOp.
constexpr std::array<std::string_view, 6> kKindTexts = {" : NONMATH",         " : Overflow", " : Underflow",
                                                          " : InvalidArgument", " : ZeroDivide", " : InvalidOp"};

// A built-in or host function failed: its value, or its argument count.
std::string FunctionMessage(const std::string& upperName, std::string_view errorText, std::int32_t kind) {
    // A kind outside 0 to 5 has no text and is taken to mean a wrong argument count. With kind 3,
    // the name "LN" and the engine text "Ln:X", the message is "Invalid value for LN : x :
    // InvalidArgument".
    const std::string_view kindText = MathKindText(kind);
    if (kindText.empty()) return kInvalidArgumentCount + upperName;
    return kInvalidValueFor + upperName + ErrorDetail(errorText) + std::string(kindText);
}

}  // namespace

// Keeps what follows the first colon, in lower case: "Error:Foo:Bar" gives " : foo:bar". Without a
// colon the result is empty, and callers show their fixed text alone. A blank after the colon is
// kept.
std::string ErrorDetail(std::string_view errorText) {
    const std::size_t colon = errorText.find(':');
    if (colon == std::string_view::npos) return {};
    std::string detail = " : ";
    detail += errorText.substr(colon + 1);
    if (detail.size() > kMaxDetail) detail.resize(kMaxDetail);
    return common::ToLowerAscii(detail);
}

std::string_view MathKindText(std::int32_t kind) {
    // The sign is tested before the cast, which would turn a negative kind into a huge index.
    if (kind < 0 || kind >= static_cast<std::int32_t>(kKindTexts.size())) return {};
    return kKindTexts[static_cast<std::size_t>(kind)];
}

std::string ErrorMessage(ErrorHandler handler, std::int32_t code, std::int32_t kind, std::string_view errorText,
                         int hostFunctionCount, const std::function<std::string(int)>& hostFunctionName) {
    // Function codes start at 1, built-ins first and host functions directly after them, so 0 and
    // the negative codes fall through to the fixed texts.
    if (code >= 1 && code <= kBuiltinCount) {
        return FunctionMessage(common::ToUpperAscii(BuiltinName(code)), errorText, kind);
    }
    if (code > kBuiltinCount && code <= kBuiltinCount + hostFunctionCount) {
        // Host functions are numbered from 0, so code kBuiltinCount + 1 asks for name 0.
        return FunctionMessage(common::ToUpperAscii(hostFunctionName(code - kBuiltinCount - 1)), errorText, kind);
    }
    if (code == kDivision) {
        // Only this kind gives the short text, without detail or kind; other kinds at division get
        // both.
        if (kind == kZeroDivideKind) return handler == ErrorHandler::Parse ? kDivisionByZero : kDivisionByZeroAtRun;
        return kInvalidDivision + ErrorDetail(errorText) + std::string(MathKindText(kind));
    }
    const auto row = std::find_if(kMessages.begin(), kMessages.end(), [code](const MessageRow& r) { return r.code == code; });
    // Codes without a row, such as 0 or -24, show the engine's text as it is.
    if (row == kMessages.end()) return std::string(errorText);
    const bool parse = handler == ErrorHandler::Parse;
    const char* text = parse ? row->parseText : row->executeText;
    // For code -23 the parse handler returns the engine's text, while the execute handler builds
    // "Execution error" plus the detail.
    switch (parse ? row->parse : row->execute) {
        case Form::EngineText:
            return std::string(errorText);
        case Form::Plain:
            return text;
        case Form::Detail:
            return text + ErrorDetail(errorText);
        case Form::DetailKind:
            return text + ErrorDetail(errorText) + std::string(MathKindText(kind));
    }
    // Each Form returns above; this line gives the function a result for a value outside the
    // enumeration.
    return std::string(errorText);
}

// Reads the engine's current error state, so call it before the engine is used again. The lambda
// may hold the engine by reference because it is only called during this call.
std::string ErrorMessage(ErrorHandler handler, const TKestroComplexEval& engine) {
    return ErrorMessage(handler, engine.ErrorCode(), engine.MathExceptionKind(), engine.ErrorText(),
                        engine.HostFunctionCount(), [&engine](int i) { return engine.HostFunctionName(i); });
}

}  // namespace numora::workspace
