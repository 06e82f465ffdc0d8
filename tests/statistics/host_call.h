#pragma once
// Calls the statistical host routines directly, as the engine does, and
// records what they produced or raised. Every call also checks that a
// success leaves a Real and a failure leaves Null in the result cell.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/eval_value.h"
#include "engine/host_function.h"

namespace numora::test {

struct Outcome {
    bool ok = false;
    double value = 0;      // the Real result when ok
    std::string message;   // the EvalError text
    int mathKind = -1;     // the MathError kind
};

// The record of a function of the table by its exact name; fails the test when absent.
const TUserFuncRec& HostRecord(const std::string& name);

Outcome CallHost(const std::string& name, const std::vector<EvalValue>& args);
Outcome CallHost(const std::string& name, std::initializer_list<double> args);

// "value 1.5", "error <text>" or "math <kind>" for table-driven expectations.
std::string Describe(const Outcome& o);

}  // namespace numora::test
