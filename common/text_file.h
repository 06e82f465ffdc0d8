#pragma once
// Text files as lists of lines. Read: LF or CR LF line ends, UTF-8, or
// Windows-1252 when the bytes are not valid UTF-8 (files from the older
// single-byte program). Written: UTF-8 with CR LF, replacing the old file only
// once the new one is completely on disk.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.h"
#include "common/text_lines.h"

namespace numora::common {

// Files beyond this are refused rather than read into memory; no file of
// ours comes near it.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{64} * 1024 * 1024;

// A text file read whole and decoded to UTF-8; its lines are visited in place.
struct TextFileContent {
    std::string text;
    LineSource Lines() const { return LineSource::OfText(text); }
};

// The file's text (a leading UTF-8 byte-order mark dropped). Fails, with a
// message naming the file, as ReadTextFile does.
Outcome<TextFileContent> ReadTextFileContent(const std::filesystem::path& path,
                                             std::size_t maxBytes = kMaxTextFileBytes);

// The whole file as UTF-8 lines (line ends removed; no empty last line for a
// final line end; a leading UTF-8 byte-order mark dropped). Fails, with a
// message naming the file, when it cannot be opened or read, is not a regular
// file, is larger than `maxBytes`, or holds NUL bytes (not a text file).
Outcome<std::vector<std::string>> ReadTextFile(const std::filesystem::path& path,
                                               std::size_t maxBytes = kMaxTextFileBytes);

// `bytes` as UTF-8: unchanged when valid UTF-8, else decoded as Windows-1252.
std::string DecodeTextBytes(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

struct AtomicWriteOptions {
    // Permissions of the new file; unset keeps those of the file it replaces,
    // or 0644 for a new file.
    std::optional<mode_t> mode;
};

// Writes `bytes` to a temporary file in the target's folder, flushes it to
// disk and renames it over `path`. On any failure the temporary file is
// removed and whatever was at `path` is left as it was.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const AtomicWriteOptions& options = {});

// Each line followed by CR LF, written as above.
Status WriteTextFileAtomically(const std::filesystem::path& path, const std::vector<std::string>& lines,
                               const AtomicWriteOptions& options = {});

// Appends `bytes` at the end of the file, creating it (0644) when missing.
Status AppendToFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace numora::common
