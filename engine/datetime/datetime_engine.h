#pragma once
// TKestroDateTimeEval: the expression engine with 112 functions built in —
// calendar and clock functions, time value of money, depreciation, statistics
// over argument lists and Bessel functions. They are ordinary host functions
// placed in front of whatever host functions the creating window registers.

#include "engine/host_function.h"
#include "engine/kestro_complex_eval.h"

namespace numora {

class TKestroDateTimeEval : public TKestroComplexEval {
public:
    // Number of built-in date/time functions: a caller's first host function
    // has this index.
    static constexpr int kBuiltInCount = 112;

    TKestroDateTimeEval();
    // The caller's functions are copied after the built-in ones; a name that
    // repeats one of them is refused by the base engine's name check.
    explicit TKestroDateTimeEval(const TUserFuncArray& hostFunctions);
    ~TKestroDateTimeEval() override = default;
};

}  // namespace numora
