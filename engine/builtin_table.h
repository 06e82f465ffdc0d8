#pragma once
// The 97 built-in names. A built-in's code is its position in the table from 1;
// its procedure kind and help index are code + 7.

#include <array>
#include <string_view>

namespace numora {

constexpr int kBuiltinCount = 97;

extern const std::array<std::string_view, kBuiltinCount> kBuiltinNames;

namespace builtin {
constexpr int kPi = 1;
constexpr int kArctan = 23;
constexpr int kAnd = 37;
constexpr int kOr = 38;
constexpr int kIf = 40;
constexpr int kBk = 41;
constexpr int kWhile = 42;
constexpr int kPower = 49;
constexpr int kXor = 68;
constexpr int kDirectedInfinity = 76;
constexpr int kRandom = 77;
}  // namespace builtin

// Code 1..97 of a lower-case name, 0 when it is not a built-in.
int FindBuiltin(std::string_view lowerName);

// Whether built-in `code` accepts `count` arguments (0 for the constants).
bool BuiltinAcceptsArgCount(int code, int count);

// Name of built-in `code` (1..97), lower case as in the table.
inline std::string_view BuiltinName(int code) { return kBuiltinNames[code - 1]; }

}  // namespace numora
