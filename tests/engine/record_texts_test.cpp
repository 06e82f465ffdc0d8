// Record texts kept as joins: they read back as the characters they stand for, and
// equal texts are found whatever pieces they were joined from.

#include <gtest/gtest.h>

#include <string>

#include "engine/kestro_complex_eval.h"
#include "engine/record_texts.h"
#include "engine/value_text.h"

using namespace numora;
using Piece = RecordTexts::Piece;

TEST(RecordTexts, JoinsReadBackAndMatchEqualTextsHoweverBuilt) {
    RecordTexts t;
    const int x = t.Leaf("x");
    const int y = t.Leaf("y");
    const int product = t.Join({"(", Piece::Of(x), "*", Piece::Of(y), ")"});
    const int negated = t.Join({"-", Piece::Of(product)});
    EXPECT_EQ(t.Text(negated), "-(x*y)");
    EXPECT_EQ(t.Length(negated), 6u);
    EXPECT_EQ(t.First(negated), '-');
    EXPECT_EQ(t.First(product), '(');

    t.Register(product, 7);
    EXPECT_EQ(t.Find("(x*y)"), 7);
    EXPECT_EQ(t.Find(t.Leaf("(x*y)")), 7);
    EXPECT_EQ(t.Find(t.Join({"(x", "*", Piece::Of(y), ")"})), 7);
    EXPECT_EQ(t.Find("(y*x)"), -1);
    EXPECT_EQ(t.Find(negated), -1);

    // The first record with a text keeps it.
    t.Register(t.Leaf("(x*y)"), 9);
    EXPECT_EQ(t.Find("(x*y)"), 7);
    t.Clear();
    EXPECT_EQ(t.Find("x"), -1);
}

TEST(RecordTexts, MarksReachEveryJoinAbove) {
    RecordTexts t;
    t.SetMarker([](std::string_view s) { return s.find("random") != std::string_view::npos; });
    const int call = t.Join({"random(", Piece::Of(t.Leaf("6")), ")"});
    const int sum = t.Join({"(", Piece::Of(t.Leaf("x")), "+", Piece::Of(call), ")"});
    EXPECT_TRUE(t.Marked(call));
    EXPECT_TRUE(t.Marked(t.Join({"(", Piece::Of(sum), ")"})));
    EXPECT_FALSE(t.Marked(t.Leaf("x")));
}

// A pasted column: the compiled program and the texts that quote it are those of a short one.
TEST(RecordTexts, LongSumCompilesWithItsWholeTextInMessages) {
    constexpr int kTerms = 20000;
    std::string sum = "x*0", nested = std::string(kTerms - 1, '(') + "(x*0)";
    for (int n = 1; n < kTerms; ++n) {
        sum += "+x*" + std::to_string(n);
        nested += "+(x*" + std::to_string(n) + "))";
    }
    TKestroComplexEval e;
    ASSERT_TRUE(e.VerifySyntaxSemantics("x=1.5, " + sum + ", " + sum));
    const auto* results = e.DoVectorOfMathExpressions();
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->size(), 3u);
    EXPECT_EQ(ValueToText(*(*results)[1]), ValueToText(EvalValue::Real(1.5 * kTerms * (kTerms - 1) / 2)));
    EXPECT_EQ((*results)[1], (*results)[2]);  // the repeated sum is one record

    EXPECT_FALSE(e.VerifySyntaxSemantics("(" + sum + ")=3"));
    EXPECT_EQ(e.ErrorCode(), -21);
    EXPECT_EQ(e.ErrorText(), "EvalExpres-> PROTECTED EXPRESSION ON =: (" + nested + ")");
}
