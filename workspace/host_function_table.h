#pragma once
// The workspace's 65 host functions, registered into each of its engines after
// the 112 date and time functions: the six control-variable defaults "_from"
// .. "_integrtolerance", "Conv", the special functions "InverseGamma" ..
// "Hermite", "Lagrange", "CubicSpline", then the statistical functions
// "NormalZ" .. "BinomialCoeff". The order fixes error codes and help indexes.

#include <cstddef>

#include "engine/host_function.h"
#include "workspace/interpolation_sheets.h"
#include "workspace/unit_converter.h"

namespace numora::workspace {

inline constexpr std::size_t kWorkspaceHostFunctionCount = 65;

// Where `Conv`, `Lagrange` and `CubicSpline` send their calls. The table's
// routines read these pointers at each call, so a family can plug in its
// implementation after the engines have been created. Neither may be null.
struct HostServices {
    UnitConverter* converter = nullptr;
    InterpolationSheets* sheets = nullptr;
};

// The table; its routines keep a reference to `services`, which must outlive
// every engine created with it.
TUserFuncArray WorkspaceHostFunctions(const HostServices& services);

}  // namespace numora::workspace
