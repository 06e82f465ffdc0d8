#pragma once
// Records through which a host hands functions and variables to an engine.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/eval_value.h"

namespace numora {

// ArgCount marker: one or more arguments.
constexpr std::int32_t kVariableArgCount = 2147483647;

// A host routine fills `result` from `count` argument cells; it reports a
// failure by throwing EvalError (or MathError for a floating-point kind).
using PlainRoutine = void (*)(EvalValue* const* args, int count, EvalValue& result);
using BoundRoutine = std::function<void(EvalValue* const* args, int count, EvalValue& result)>;
// Foreign routines get their arguments through the engine's OnForeignCall bracket.
using ForeignResultRoutine = void (*)(EvalValue& result, int count);  // call kind 2
using ForeignCountRoutine = void (*)(int count);                      // call kind 3

struct TUserFuncRec {
    std::string Name;
    std::uint8_t CallKind = 1;                   // 0 plain, 1 bound, 2 and 3 foreign
    PlainRoutine Routine = nullptr;              // kind 0
    BoundRoutine Bound;                          // kind 1
    ForeignResultRoutine ForeignResult = nullptr;  // kind 2
    ForeignCountRoutine ForeignCount = nullptr;    // kind 3
    // 0 constant, n exactly n, kVariableArgCount one or more, negative: volatile, no arguments.
    std::int32_t ArgCount = 0;
    std::int32_t CallDepth = 0;                  // reserved for the engine
};
using TUserFuncArray = std::vector<TUserFuncRec>;

// A variable whose cell belongs to the host.
struct TUserVarRec {
    std::string Name;
    EvalValue* Value = nullptr;
    std::uint8_t Protected = 0;
};
using TUserVarArray = std::vector<TUserVarRec>;

using TUserValuesArray = std::vector<EvalValue>;

// One variable of an engine.
struct TRecord3 {
    std::string Name;
    EvalValue* Value = nullptr;
    std::uint8_t HostOwned = 0;
    std::uint8_t Protected = 0;
};

}  // namespace numora
