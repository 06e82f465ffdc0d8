#pragma once
// A rate document chosen by the user, handed on in pieces as it is read, so
// that a file of any size is read in flat memory. Refused as numora-calc
// refuses files: a folder, a FIFO or a device (nothing ever blocks on one).

#include <filesystem>
#include <functional>
#include <string>

#include "loader/rate_download.h"

namespace numora::loader {

// Reads `file` into `sink` until its end or until the sink returns false;
// `expected` hears its size first. The error text is empty on success.
std::string FeedFile(const std::filesystem::path& file, const ChunkSink& sink,
                     const std::function<void(qint64)>& expected = {});

}  // namespace numora::loader
