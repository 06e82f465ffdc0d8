#pragma once
// `zelfin load --firebird FILE (--xml FILE | --url URL) [--timeout S]`: the
// day's rates stored headless, for cron. Standard output gets the lines of
// the window's "Date:" box; standard error the messages and the counts.

#include <QStringList>
#include <iosfwd>

namespace zelfin {

// 0 every rate stored or already there, 1 a message, 2 usage.
int RunLoad(const QStringList& arguments, std::ostream& out, std::ostream& err);

}  // namespace zelfin
