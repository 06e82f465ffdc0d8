#pragma once
// `zelfin copy --access FILE --firebird FILE`: an Access exchange database
// copied into a Firebird one. Ctrl+C stops between rows and keeps the rows
// copied so far.

#include <QStringList>
#include <iosfwd>

namespace zelfin {

// 0 copied, 1 stopped or a message, 2 usage.
int RunCopy(const QStringList& arguments, std::ostream& out, std::ostream& err);

}  // namespace zelfin
