// Help lines of the operators (0..7) and of the built-in functions (8..104).

#include <iterator>
#include <string>
#include <string_view>

#include "engine/builtin_table.h"
#include "engine/builtins.h"
#include "engine/lexical.h"

namespace numora {
namespace {

// The language whose operators and functions the built-ins mirror.
#define NUMORA_REF "PASCAL"

// Lines with their own wording; a null entry takes the generic form.
constexpr const char* kOwnWording[] = {
    /*   0 */ "IF 'ProtectVariables' property is false (default), IT IS MEAN THAT YOU CAN SET VALUES BY '=' OPERATOR: X=0 ",
    /*   1 */ "OPERATOR '* ' IS EQUIVALENT WITH " NUMORA_REF " OPERATOR : X*Y",
    /*   2 */ "OPERATOR '/'  IS EQUIVALENT WITH " NUMORA_REF " OPERATOR : X/Y",
    /*   3 */ "OPERATOR '+'  IS EQUIVALENT WITH " NUMORA_REF " OPERATOR : X+Y",
    /*   4 */ "OPERATOR '- ' IS EQUIVALENT WITH " NUMORA_REF " OPERATOR : X-Y",
    /*   5 */ "OPERATOR '^'  IS EQUIVALENT WITH " NUMORA_REF "  Power FUNCTION : X^Y -> Power(X,Y)",
    /*   6 */ "OPERATOR '= ' IS EQUIVALENT WITH " NUMORA_REF " ':=' OPERATOR : X=0.1E+3,Y=0.1E-3",
    /*   7 */ "OPERATOR '~ ' DEFINES FUNCTION ON RUNTIME : f(x)~sin(x)^2",
    /*   8 */ "'PI' CONSTANT",
    /*   9..33 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr,
    /*  34 */ "FUNCTION 'MAX'  RETURNS THE GREATER OF A SET OF EXPRESSION VALUES: Max(x1,[x2,x3...])",
    /*  35 */ "FUNCTION 'MIN'  RETURNS THE LESSER OF A SET OF EXPRESSION VALUES : Min(x1,[x2,x3...])",
    /*  36 */ "FUNCTION 'MEAN' RETURNS THE MEAN OF A SET OF EXPRESSION VALUES: Mean(x1,[x2,x3...])",
    /*  37 */ "FUNCTION 'SUM'  RETURNS THE SUM OF A SET OF EXPRESSION VALUES: Sum(x1,[x2,x3...])",
    /*  38 */ "FUNCTION 'EQ'  IS EQUIVALENT WITH " NUMORA_REF " '=' OPERATOR : Eq(X,Y) -> X=Y",
    /*  39 */ "FUNCTION 'UNEQ' IS EQUIVALENT WITH " NUMORA_REF " '<>' OPERATOR : Uneq(X,Y) -> X<>Y",
    /*  40 */ "FUNCTION 'LS'  IS EQUIVALENT WITH " NUMORA_REF " '<' OPERATOR : Ls(X,Y) -> X<Y",
    /*  41 */ "FUNCTION 'GR'  IS EQUIVALENT WITH " NUMORA_REF " '>' OPERATOR : Gr(X,Y) -> X>Y",
    /*  42 */ "FUNCTION 'LSEQ' IS EQUIVALENT WITH " NUMORA_REF " '<=' OPERATOR : LsEq(X,Y) -> X<=Y",
    /*  43 */ "FUNCTION 'GREQ' IS EQUIVALENT WITH " NUMORA_REF " '>=' OPERATOR : GrEq(X,Y) -> X>=Y",
    /*  44 */ "FUNCTION 'AND'  EVALUATES ITS ARGUMENTS IN ORDER, LIKE 'AND' " NUMORA_REF " OPERATOR : And(x1,x2,[x3...])",
    /*  45 */ "FUNCTION 'OR'  EVALUATES ITS ARGUMENTS IN ORDER, LIKE 'OR' " NUMORA_REF " OPERATOR : Or(x1,x2,[x3...])",
    /*  46 */ "FUNCTION 'NOT'  EVALUATES ITS ARGUMENT LIKE 'NOT' " NUMORA_REF " OPERATOR : Not(x)",
    /*  47 */ "FUNCTION 'IF' SYNTAX -> If( condition, block1, [block2] ) RETURNS VALUE OF bloc1 IF condition IS  'TRUE' , AND block2 IN OTHER CASE, IF block2 IS OMITED IT RETURNS 'NULL' CONSTANT : If(LsEq(x,Zero),x^2)",
    /*  48 */ "FUNCTION 'BK'  EVALUATES A SET OF MATH EXPRESSIONS,  GIVING THE LAST ONE VALUE AS THE RESULT :  Bk(x=5,y=3,x+y)",
    /*  49 */ "LOOP 'WHILE' SYNTAX -> While( test, body ) EVALUATES test, THEN body, REPETITIVELY, UNTIL test FIRST FAILS TO GIVE 'TRUE' VALUE  : Bk(n=10,s=0,i=0,While(Lseq(i,n-1),Bk(i=i+1,s=s+i)),s)",
    /*  50 */ "'INFINITY' CONSTANT",
    /*  51 */ "'ZERO'  CONSTANT",
    /*  52..56 */ nullptr, nullptr, nullptr, nullptr, nullptr,
    /*  57 */ "'NAN' CONSTANT MEAN THAT VALUE IS NOT A NUMBER ",
    /*  58..72 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr,
    /*  73 */ "FUNCTION 'LOG' IS EQUIVALENT WITH " NUMORA_REF " 'LN'",
    /*  74 */ nullptr,
    /*  75 */ "FUNCTION 'XOR'  EVALUATES ITS ARGUMENTS IN ORDER, LIKE 'XOR' " NUMORA_REF " OPERATOR : Xor(x1,x2,[x3...])",
    /*  76 */ "FUNCTION 'FRACTIONALPART' IS EQUIVALENT WITH " NUMORA_REF " 'FRAC'",
    /*  77 */ "FUNCTION 'INTEGERPART' IS EQUIVALENT WITH " NUMORA_REF " 'INT'",
    /*  78 */ "FUNCTION 'SEILING' IS EQUIVALENT WITH " NUMORA_REF " 'SEIL'",
    /*  79 */ "CONSTANT 'INDETERMINATE' IS EQUIVALENT WITH " NUMORA_REF " 'NAN'",
    /*  80 */ "CONSTANT 'TRUE' IS EQUAL TO BOOLEAN TRUE",
    /*  81 */ "CONSTANT 'FALSE' IS EQUAL TO BOOLEAN FALSE",
    /*  82 */ "CONSTANT 'DEGREE' IS EQUAL TO PI/180",
    /*  83 */ "CONSTANT 'DIRECTEDINFINITY(1)', 'DIRECTEDINFINITY(-1)' IS EQUIVALENT WITH " NUMORA_REF " 'INFINITY', '-INFINITY'",
    /*  84 */ "FUNCTION 'RANDOM' SYNTAX -> Random(x) IF 0<=x<1 THEN IT IS EQUIVALENT WITH " NUMORA_REF " 'RANDOM()' ELSE IF 1<=x<Infinity THEN IT IS EQUIVALENT WITH " NUMORA_REF " 'RANDOM(TRUNC(x))'",
    /*  85 */ "CONSTANT 'E' IS EQUIVALENT WITH EXP(1)",
    /*  86 */ "CONSTANT 'NULL' IS EQUIVALENT WITH " NUMORA_REF " 'NULL'",
    /*  87 */ "FUNCTION 'MOD'  SYNTAX -> Mod(x,y) : IS EQUAL TO x-y*Floor(x/y)",
    /*  88 */ "FUNCTION 'QUOTIENT' SYNTAX -> Quotient(x,y) : IS EQUAL TO Floor(x/y)",
    /*  89 */ "FUNCTION 'DIV' SYNTAX -> Div(x,y) : IS EQUAL TO Floor(x/y)",
    /*  90 */ "FUNCTION 'COMPLEX' IS EQUIVALENT WITH " NUMORA_REF " 'VARCOMPLEXCREATE ' ",
    /*  91 */ "FUNCTION 'ISCOMPLEX' TESTS COMPLEX TYPE",
    /*  92 */ "FUNCTION 'ISREAL' TESTS REAL TYPE",
    /*  93 */ "FUNCTION 'RE' GIVES REAL PART OF COMPLEX",
    /*  94 */ "FUNCTION 'IM' GIVES IMAGINARY PART OF COMPLEX",
    /*  95 */ "FUNCTION 'CONJUGATE' GIVES CONJUGATE OF COMPLEX",
    /*  96 */ "FUNCTION 'ARG' GIVES ANGLE OF COMPLEX",
    /*  97 */ "FUNCTION 'ISBOOLEAN' TESTS BOOLEAN TYPE",
    /*  98 */ "FUNCTION 'ISNULL' TESTS NULL VALUE",
    /*  99 */ "FUNCTION 'COMPLEXFROMPOLAR' IS EQUIVALENT WITH " NUMORA_REF " 'VARCOMPLEXFROMPOLAR ' ",
    /* 100 */ "FUNCTION 'REAL2CURR' CONVERTS REAL TO CURRENCY TYPE",
    /* 101 */ "FUNCTION 'CURR2REAL' CONVERTS CURRENCY TO REAL TYPE",
    /* 102 */ "FUNCTION 'ISCURRENCY' TESTS CURRENCY TYPE",
    /* 103 */ "FUNCTION 'ISDATETIME' TESTS DATETIME TYPE",
    /* 104 */ "'INF' CONSTANT IS EQUIVALENT WITH 'INFINITY'",
};
// The array takes its size from its initialisers, so this check is what ties each position to its
// help index. A missing comma between two literals would join them into one entry, and a nullptr
// lost from a run would move every later text down by one; either leaves 104 entries and stops the
// build. The runs must match their labels: 9..33 needs 25 nulls, 52..56 needs 5 and 58..72 needs
// 15. Two mistakes that cancel out, or two entries swapped, keep the count at 105 and pass
// unnoticed.
static_assert(std::size(kOwnWording) == 105);

}  // namespace

// Help indexes run 7 ahead of the built-in codes, because the operators take 0..7 and code 1 comes
// right after them at 8. The native-step builder uses the same shift when it computes p.kind - 7:
// its kMax is 27, and the text for MAX stands at 27 + 7 = 34; its kEq is 31, and EQ stands at 38.
// Adding a built-in means extending the table, the size check, the limit below and the 104 and 105
// in TKestroComplexEval::HelpText together.
std::string BuiltinHelpText(int index) {
    // HelpText passes on only 0..104, but the range is tested here as well, since the table lookup
    // below has no check of its own. Any other index gives an empty string, not an error.
    if (index < 0 || index > 104) return {};
    // The pointer is tested, not the text, so a null entry falls through to the generic sentence
    // while an entry with its own wording is returned word for word, including its spacing.
    if (const char* text = kOwnWording[index]) return text;
    // Only null entries get here, and the lowest of them is 9, so index - 7 is at least 2 and an
    // operator index never reaches BuiltinName. For index 9 the name asked for is that of code 2.
    // NUMORA_REF has to be a macro that expands to a literal: the compiler joins it with its
    // neighbours here and in the table, which a constant variable would not allow, and so the
    // #undef can come only after this line.
    return "FUNCTION '" + ToUpperAscii(BuiltinName(index - 7)) + "' IS EQUIVALENT WITH " NUMORA_REF " FUNCTION";
}

#undef NUMORA_REF

}  // namespace numora
