#pragma once
// The codes of the steps the executor runs inline (internal to the engine).

#include <cstdint>

namespace numora {

enum FastCode : std::uint8_t {
    kGeneral,
    kMul, kDiv, kAdd, kSub,
    kSquare, kCube,
    kExp, kCos, kSin, kTan, kSqrt, kAbs, kLn,
};

}  // namespace numora
