/*
 * Formats a history snapshot as a dated entry and appends it to the log. AddHistory ties the steps
 * together: the history decides whether the snapshot is new, and only then is the log written.
 */
#include "workspace/log_file.h"

#include <cstdio>

#include "common/text_file.h"

namespace numora::workspace {
namespace {

std::string Digits(int n, int width) {
    char buffer[16];
    // The width is a minimum, so longer numbers are not cut; 16 bytes hold any 32-bit int.
    std::snprintf(buffer, sizeof buffer, "%0*d", width, n);
    return buffer;
}
std::string TwoDigits(int n) { return Digits(n, 2); }

}  // namespace

std::string LogEntryText(std::string_view snapshot, const std::tm& when) {
    std::string entry(65, '=');
    entry += "\r\n";
    // tm_mon counts from 0 and tm_year from 1900: 0 and 99 give "01" and "1999".
    entry += TwoDigits(when.tm_mon + 1) + "." + TwoDigits(when.tm_mday) + "." + Digits(when.tm_year + 1900, 4);
    entry += " " + TwoDigits(when.tm_hour) + ":" + TwoDigits(when.tm_min) + ":" + TwoDigits(when.tm_sec);
    entry += "\r\n\r\n";
    entry += snapshot;
    entry += "\r\n";
    return entry;
}

common::Status WriteToLogFile(const std::filesystem::path& logFile, const History& history,
                              std::chrono::system_clock::time_point now) {
    const std::string* newest = history.Newest();
    if (newest == nullptr) return {};
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return common::AppendToFile(logFile, LogEntryText(*newest, local));
}

AddHistoryResult AddHistory(History& history, std::string snapshot, const std::filesystem::path& logFile,
                            std::chrono::system_clock::time_point now) {
    AddHistoryResult result;
    result.added = history.Add(std::move(snapshot));
    // `snapshot` has been moved away, so the log takes its text from the history, where Add has
    // just put it last.
    if (result.added) result.log = WriteToLogFile(logFile, history, now);
    return result;
}

}  // namespace numora::workspace
