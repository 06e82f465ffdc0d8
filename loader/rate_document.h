#pragma once
// The bank's rate document read as a stream, one day at a time, so that a
// document of any size is read in flat memory, from a file or from a network
// reply as it arrives. The first "Cube" child of the document element holds
// the days; each day "Cube" carries its "time", each currency "Cube" its
// "currency" and "rate" (names compared without letter case, in any order).
// Whatever the reader cannot take as written is never dropped in silence: a
// day it cannot read whole comes with the reason it must not be stored, and
// any other part left unread is a notice. No DTD is accepted and no external
// entity is ever loaded.

#include <QByteArray>
#include <QDate>
#include <QXmlStreamReader>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace numora::loader {

struct RateEntry {
    std::string code;      // "currency", as written
    std::string rateText;  // "rate", as written
    bool operator==(const RateEntry&) const = default;
};

struct RateDay {
    std::string timeText;       // "time", as written; empty when the day has none
    std::optional<QDate> date;  // nullopt when timeText is not a real date
    std::vector<RateEntry> entries;
    std::string refusal;        // why the day cannot be stored as written; empty when it can
    // "2024-12-23", or what stands for a day without a date in messages.
    std::string Label() const;
};

class RateDocumentReader {
public:
    // Sees every day as soon as its end tag is read; false stops the reading.
    using DaySink = std::function<bool(RateDay&&)>;
    explicit RateDocumentReader(DaySink sink);

    // Reads as far as the bytes so far go. False once reading has ended: an
    // error, or the sink asked to stop.
    bool AddData(const QByteArray& bytes);
    // No more bytes will come: a document cut short is an error now.
    void Finish();

    // A document that cannot be trusted ("Bad file format!!!", a DTD, text
    // that is not well-formed XML): nothing read from it should be kept.
    const std::string& Error() const { return error_; }
    // Parts of a sound document that were not read, each saying why.
    const std::vector<std::string>& Notices() const { return notices_; }
    bool Stopped() const { return stopped_; }

private:
    void Pump();
    void OnStart();
    void OnEnd();
    void Skip(bool reportCubes);
    void Refuse(const std::string& reason);

    QXmlStreamReader reader_;
    DaySink sink_;
    std::string error_;
    std::vector<std::string> notices_;
    bool stopped_ = false;
    bool finished_ = false;
    bool rootSeen_ = false;
    bool dayListSeen_ = false;
    int depth_ = 0;          // of the element being read: 1 is the document element
    int skipDepth_ = 0;      // > 0: inside an element not read, started at this depth
    bool reportCubes_ = false;
    std::string skippedName_;
    bool inDay_ = false;
    RateDay day_;
};

struct RateDocumentOutcome {
    std::vector<RateDay> days;
    std::vector<std::string> notices;
    std::string error;  // as RateDocumentReader::Error
};

// A whole document in memory, read the same way.
RateDocumentOutcome ReadRateDocument(const QByteArray& bytes);

// "2004-12-31" as a date; nullopt for anything that is not a real day.
std::optional<QDate> ReadIsoDay(const std::string& text);

// The short date of the log: "12/31/2004".
std::string ShortDate(QDate date);

}  // namespace numora::loader
