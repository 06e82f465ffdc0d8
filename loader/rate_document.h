#pragma once
// The bank's rate document read as the loader walks it: the first "Cube"
// child of the document element holds the days, each day "Cube" carries its
// "time", and each currency "Cube" its "currency" and "rate" (names compared
// without letter case). The whole document is read before anything is stored,
// so a malformed one stores nothing. No DTD is accepted and no external
// entity is ever loaded.

#include <QByteArray>
#include <QDate>
#include <optional>
#include <string>
#include <vector>

namespace numora::loader {

struct RateEntry {
    std::string code;      // "currency", as written
    std::string rateText;  // "rate", as written
    bool complete = true;  // false when either attribute is missing
};

struct RateDay {
    std::string timeText;  // "time", as written
    std::optional<QDate> date;  // nullopt when timeText is not a real date
    std::vector<RateEntry> entries;
};

struct RateDocument {
    std::vector<RateDay> days;
};

struct RateDocumentOutcome {
    std::optional<RateDocument> document;
    std::string error;  // "Bad file format!!!" or the reader's text
};

RateDocumentOutcome ReadRateDocument(const QByteArray& bytes);

// "2004-12-31" as a date; nullopt for anything that is not a real day.
std::optional<QDate> ReadIsoDay(const std::string& text);

// The short date of the log: "12/31/2004".
std::string ShortDate(QDate date);

}  // namespace numora::loader
