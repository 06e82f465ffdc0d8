#pragma once
// The calculator's log: every snapshot added to the history is appended to
// the log file as one entry (a line of 65 "=", the date and time, an empty
// line, the snapshot, one more line end).

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/outcome.h"
#include "workspace/history.h"

namespace numora::workspace {

// One entry. The date is "MM.DD.YYYY", the time 24-hour "HH:MM:SS".
std::string LogEntryText(std::string_view snapshot, const std::tm& when);

// `WriteToLogFile`: appends an entry with the newest snapshot when the
// history is not empty (the file is created when missing). `now` is local time.
common::Status WriteToLogFile(const std::filesystem::path& logFile, const History& history,
                              std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// `AddHistory` without the snapshot making: adds it to the history and, when
// it was stored, appends the log entry. A log that cannot be written leaves
// the history entry stored; its error is returned for the user.
struct AddHistoryResult {
    bool added = false;
    common::Status log;
};
AddHistoryResult AddHistory(History& history, std::string snapshot, const std::filesystem::path& logFile,
                            std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace numora::workspace
