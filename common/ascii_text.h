#pragma once
// Trimming and letter-case rules shared by the file formats. Names and keys
// are compared without regard to case; only ASCII letters fold, so UTF-8 text
// passes through unchanged.

#include <string>
#include <string_view>
#include <vector>

namespace numora::common {

// Blanks are every character up to and including the space: tabs, CR and LF too.
constexpr bool IsBlankChar(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimBlanks(std::string_view text);
bool IsBlank(std::string_view text);

char ToLowerAscii(char c);
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Removes every occurrence of `c`.
std::string RemoveChar(std::string_view text, char c);

// Splits at CR LF, LF or a lone CR. An empty text gives no line; a text
// ending with a line end gives no empty last line.
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace numora::common
