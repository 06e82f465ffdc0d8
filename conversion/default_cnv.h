#pragma once
// The built-in conversion table: what "&Default cnv" and a first start
// without a file write into numora.cnv.

#include <string>
#include <vector>

namespace numora::conversion {

// The default file's lines: 11 categories, 89 definitions, an empty line
// between two categories and none after the last.
std::vector<std::string> DefaultCnvLines();

}  // namespace numora::conversion
