/*
 * Assembles the ordered table of host functions that an engine registers. Bound wraps each routine
 * in a record, and the routines that need outside services fetch them through a pointer when
 * called. The statistical list arrives whole and is split around the two interpolation functions.
 */
#include "workspace/host_function_table.h"

#include <iterator>
#include <string>

#include "workspace/control_variables.h"
#include "statistics/statistical_host_functions.h"

namespace numora::workspace {
namespace {

TUserFuncRec Bound(std::string name, std::int32_t argCount, BoundRoutine routine) {
    TUserFuncRec f;
    f.Name = std::move(name);
    f.CallKind = 1;
    f.Bound = std::move(routine);
    f.ArgCount = argCount;
    return f;
}

}  // namespace

TUserFuncArray WorkspaceHostFunctions(const HostServices& services) {
    TUserFuncArray table;
    table.reserve(kWorkspaceHostFunctionCount);

    // "_from" .. "_integrtolerance": constants holding the defaults, which
    // the constants engine assigns to the control variables.
    for (std::size_t i = 0; i < kControlVariableNames.size(); ++i) {
        const double value = kControlVariableDefaults[i];
        // The default is captured by value, so these functions keep returning it whatever the
        // control variables hold later.
        table.push_back(Bound("_" + std::string(kControlVariableNames[i]), 0,
                              [value](EvalValue* const*, int, EvalValue& result) { result = EvalValue::Real(value); }));
    }
    // The lambdas copy this pointer, not the converter or the sheets, so a service replaced later
    // is used from the next call on.
    const HostServices* s = &services;
    table.push_back(Bound("Conv", 4, [s](EvalValue* const* args, int count, EvalValue& result) {
        ConvRoutine(*s->converter, args, count, result);
    }));

    TUserFuncArray statistical = stats::StatisticalHostFunctions();
    // Marks the end of the special functions. Moving elements out does not invalidate the
    // iterator, so it also starts the second insertion.
    const auto split = statistical.begin() + static_cast<std::ptrdiff_t>(stats::kSpecialFunctionCount);
    table.insert(table.end(), std::make_move_iterator(statistical.begin()), std::make_move_iterator(split));
    table.push_back(Bound("Lagrange", 2, [s](EvalValue* const* args, int count, EvalValue& result) {
        LagrangeRoutine(*s->sheets, args, count, result);
    }));
    table.push_back(Bound("CubicSpline", 2, [s](EvalValue* const* args, int count, EvalValue& result) {
        CubicSplineRoutine(*s->sheets, args, count, result);
    }));
    // Positions become error codes: after 112 earlier host functions, the first entry here has
    // code kBuiltinCount + 113.
    table.insert(table.end(), std::make_move_iterator(split), std::make_move_iterator(statistical.end()));
    return table;
}

}  // namespace numora::workspace
