// Builds without a code generator (no asmjit, or a processor it does not
// serve): every sequence runs in the interpreter.

#include "engine/native/native_code.h"

namespace numora {

NativeCode::~NativeCode() = default;

bool NativeCodeAvailable() { return false; }

std::unique_ptr<NativeCode> GenerateNativeCode(const std::vector<NativeStep>&) { return nullptr; }

}  // namespace numora
