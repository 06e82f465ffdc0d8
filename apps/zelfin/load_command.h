#pragma once
// `zelfin load --firebird FILE SOURCE [--replace] [--timeout S]`, SOURCE one
// of --xml FILE, --url URL, --daily, --days-90, --history: rates stored
// headless, for cron. Standard output gets the lines of the window's "Date:"
// box as the days are stored; standard error the messages and the counts,
// and on a terminal one progress line that keeps being rewritten. Ctrl+C
// stops after the current day and keeps the days stored.

#include <QStringList>
#include <iosfwd>

namespace zelfin {

// 0 every rate stored or already there, 1 a message, 2 usage.
// `progressLine`: standard error is a terminal.
int RunLoad(const QStringList& arguments, std::ostream& out, std::ostream& err, bool progressLine);

}  // namespace zelfin
