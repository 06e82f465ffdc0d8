/*
 * Calls a statistical host function by name, as the engine would, and turns what happens into an
 * Outcome. HostRecord finds the table entry, CallHost runs it and catches both kinds of error, and
 * Describe puts the outcome into words for failure messages.
 */
#include "host_call.h"

#include <gtest/gtest.h>

#include "engine/engine_error.h"
#include "engine/value_text.h"
#include "statistics/statistical_host_functions.h"

namespace numora::test {

// The table is static so that the returned reference outlives the call. An unknown name is
// recorded as a failure and the first entry stands in, because a reference must refer to
// something.
const TUserFuncRec& HostRecord(const std::string& name) {
    static const TUserFuncArray table = stats::StatisticalHostFunctions();
    for (const TUserFuncRec& rec : table)
        if (rec.Name == name) return rec;
    ADD_FAILURE() << "no host function " << name;
    return table.front();
}

Outcome CallHost(const std::string& name, const std::vector<EvalValue>& args) {
    const TUserFuncRec& rec = HostRecord(name);
    EXPECT_EQ(static_cast<int>(args.size()), rec.ArgCount) << name;
    std::vector<EvalValue> cells = args;
    // These point into cells, which must not grow or shrink until the call is over.
    std::vector<EvalValue*> pointers;
    for (EvalValue& c : cells) pointers.push_back(&c);
    // A stale value in the result cell shows whether the routine starts from Null.
    EvalValue result = EvalValue::Boolean(true);
    Outcome o;
    try {
        rec.Bound(pointers.data(), static_cast<int>(pointers.size()), result);
        EXPECT_TRUE(result.IsReal()) << name << " left a result that is not Real";
        o.ok = true;
        o.value = result.real;
    } catch (const EvalError& e) {
        o.message = e.what();
    } catch (const MathError& e) {
        o.mathKind = e.kind();
    }
    // After either error the result cell must be Null, not the Boolean put there beforehand.
    if (!o.ok) {
        EXPECT_TRUE(result.IsNull()) << name << " failed without leaving Null";
    }
    return o;
}

Outcome CallHost(const std::string& name, std::initializer_list<double> args) {
    std::vector<EvalValue> values;
    for (double a : args) values.push_back(EvalValue::Real(a));
    return CallHost(name, values);
}

std::string Describe(const Outcome& o) {
    if (o.ok) return "value " + RealToText(o.value);
    if (o.mathKind >= 0) return "math " + std::to_string(o.mathKind);
    return "error " + o.message;
}

}  // namespace numora::test
