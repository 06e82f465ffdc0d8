#pragma once
// The system's matrices: every entry an engine value, each a Real, or each a
// Complex when any coefficient is complex.

#include <vector>

#include "engine/eval_value.h"

namespace numora::linsys {

using TVector = std::vector<EvalValue>;
// Row i is equation i, column j is variable j.
using TMatrix = std::vector<TVector>;

}  // namespace numora::linsys
