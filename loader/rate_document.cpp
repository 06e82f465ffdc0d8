/*
 * Parses a rate document piece by piece and hands out each day when its element closes. AddData
 * feeds the XML reader and Pump drains its tokens, keeping the depth by which OnStart and OnEnd
 * tell root, day list, day and currency apart. Trouble has three levels: an error ends the
 * document, a refusal marks one day, and a notice records a part left unread. Finish must come
 * after the last bytes, because only then can an open element be called cut short.
 */
#include "loader/rate_document.h"

#include <QRegularExpression>

#include "loader/loader_messages.h"

namespace numora::loader {
namespace {

// Where a name is not a plain Cube, names are shown as written.
std::string Name(const QXmlStreamReader& reader) { return reader.qualifiedName().toString().toStdString(); }

// Namespace processing is off, so a prefix stays part of the name: "z:Cube"
// is not a Cube, and "z:rate" is not a rate.
bool IsCube(const QXmlStreamReader& reader) {
    // Letter case is ignored, so "cube" is taken as well.
    return reader.qualifiedName().compare(QLatin1String("Cube"), Qt::CaseInsensitive) == 0;
}

std::string Line(const QXmlStreamReader& reader) { return std::to_string(reader.lineNumber()); }

QString Text(const char* format) { return QString::fromUtf8(format); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The value of the attribute `name` (letter case ignored). Two attributes
// that match it, or one that matches it behind a prefix, make it unreadable:
// `fault` says why.
std::optional<std::string> Attribute(const QXmlStreamReader& reader, QLatin1String name, std::string& fault) {
    std::optional<std::string> found;
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        const QStringView qualified = attribute.qualifiedName();
        const qsizetype colon = qualified.lastIndexOf(u':');
        // Compares the part after the last colon: "z:rate" is cut to "rate". Without a colon the
        // index is -1 and the whole name is used.
        if (qualified.mid(colon + 1).compare(name, Qt::CaseInsensitive) != 0) continue;
        // The first fault stands. A caller may pass the same fault to a second lookup, which then
        // returns nothing and leaves the reason alone.
        if (!fault.empty()) continue;
        if (colon >= 0) {
            fault = Text(messages::kPrefixedAttribute).arg(qualified.toString(), Q(Line(reader))).toStdString();
        } else if (found) {
            fault = Text(messages::kTwoAttributes).arg(name, Q(Line(reader))).toStdString();
        } else {
            found = attribute.value().toString().toStdString();
        }
    }
    // A fault overrides a value already found: with two matching attributes neither is chosen.
    if (!fault.empty()) return std::nullopt;
    return found;
}

}  // namespace

std::string RateDay::Label() const { return timeText.empty() ? messages::kWithoutDate : timeText; }

RateDocumentReader::RateDocumentReader(DaySink sink) : sink_(std::move(sink)) {
    reader_.setNamespaceProcessing(false);
}

bool RateDocumentReader::AddData(const QByteArray& bytes) {
    // Nothing more is taken after an error, a stop by the sink or Finish.
    if (!error_.empty() || stopped_ || finished_) return false;
    reader_.addData(bytes);
    Pump();
    return error_.empty() && !stopped_;
}

void RateDocumentReader::Finish() {
    if (finished_ || !error_.empty() || stopped_) return;
    // Set before the checks, so a second call changes nothing and late bytes are turned away.
    finished_ = true;
    // Without more data a document still open is cut short.
    if (!rootSeen_ || depth_ > 0) {
        const std::string what = reader_.hasError() ? reader_.errorString().toStdString() : "Premature end of document";
        error_ = what + " (line " + Line(reader_) + ")";
    } else if (!dayListSeen_) {
        error_ = messages::kBadFileFormat;
    }
}

void RateDocumentReader::Pump() {
    // atEnd also holds when the bytes so far are used up; the next AddData lets the loop go on
    // from there.
    while (!reader_.atEnd() && error_.empty() && !stopped_) {
        switch (reader_.readNext()) {
            case QXmlStreamReader::DTD:
                error_ = messages::kDtdRefused;
                return;
            case QXmlStreamReader::StartElement:
                // Raised before OnStart and lowered after OnEnd, so both see the element's own
                // depth: 1 for the root, 3 for a day.
                ++depth_;
                OnStart();
                break;
            case QXmlStreamReader::EndElement:
                OnEnd();
                --depth_;
                break;
            case QXmlStreamReader::Characters:
                // Line breaks and indentation between elements are whitespace and carry no
                // meaning.
                if (reader_.isWhitespace() || skipDepth_ > 0) break;
                if (inDay_) {
                    Refuse(Text(messages::kTextInDay).arg(Q(Line(reader_))).toStdString());
                } else if (dayListSeen_ && depth_ == 2) {
                    notices_.push_back(Text(messages::kTextInDayList).arg(Q(Line(reader_))).toStdString());
                }
                break;
            default:
                break;
        }
    }
    // A premature end is normal between two pieces and is judged in Finish; other XML errors are
    // final.
    if (reader_.hasError() && reader_.error() != QXmlStreamReader::PrematureEndOfDocumentError && error_.empty()) {
        error_ = reader_.errorString().toStdString() + " (line " + Line(reader_) + ")";
    }
}

// Ignores the current element and its contents until OnEnd meets the same depth. The name is saved
// now because the reader will have moved on when a notice needs it.
void RateDocumentReader::Skip(bool reportCubes) {
    skipDepth_ = depth_;
    reportCubes_ = reportCubes;
    skippedName_ = Name(reader_);
}

void RateDocumentReader::Refuse(const std::string& reason) {
    // The first reason is kept; the rest of the day is still read so that its end is found.
    if (day_.refusal.empty()) day_.refusal = reason;
}

void RateDocumentReader::OnStart() {
    if (skipDepth_ > 0) {
        // A day list hidden in another element is reported, once.
        if (reportCubes_ && IsCube(reader_)) {
            notices_.push_back(Text(messages::kCubeElsewhere).arg(Q(skippedName_), Q(Line(reader_))).toStdString());
            reportCubes_ = false;
        }
        // Children of a skipped element must not reach the switch, or their depth would pass them
        // off as days or currencies.
        return;
    }
    switch (depth_) {
        case 1:  // the document element
            rootSeen_ = true;
            return;
        case 2:  // its children: the header, and the day list
            // Header elements are expected here, so skipping them gives no notice unless a Cube
            // turns up inside.
            if (!IsCube(reader_)) return Skip(true);
            if (dayListSeen_) {
                notices_.push_back(Text(messages::kSecondDayList).arg(Q(Line(reader_))).toStdString());
                return Skip(false);
            }
            dayListSeen_ = true;
            return;
        case 3: {  // a day
            if (!IsCube(reader_)) {
                notices_.push_back(
                    Text(messages::kElementInDayList).arg(Q(Name(reader_)), Q(Line(reader_))).toStdString());
                return Skip(false);
            }
            inDay_ = true;
            // Starts from an empty day, so no entry or refusal carries over from the previous one.
            day_ = RateDay{};
            std::string fault;
            const auto time = Attribute(reader_, QLatin1String("time"), fault);
            // Kept even when the date turns out bad, so that Label can name the refused day.
            if (time) day_.timeText = *time;
            if (!fault.empty()) {
                Refuse(fault);
            } else if (!time) {
                Refuse(Text(messages::kNoTime).arg(Q(Line(reader_))).toStdString());
            } else {
                day_.date = ReadIsoDay(*time);
                if (!day_.date) Refuse(Text(messages::kBadDate).arg(Q(*time)).toStdString());
            }
            return;
        }
        case 4: {  // a currency of the day
            if (!IsCube(reader_)) {
                Refuse(Text(messages::kElementInDay).arg(Q(Name(reader_)), Q(Line(reader_))).toStdString());
                return Skip(false);
            }
            std::string fault;
            const auto code = Attribute(reader_, QLatin1String("currency"), fault);
            // Shares the fault with the lookup of the code, so a bad code is the reason given when
            // both are bad.
            const auto rate = Attribute(reader_, QLatin1String("rate"), fault);
            if (!fault.empty()) {
                Refuse(fault);
            } else if (!code || !rate) {
                Refuse(Text(messages::kMissingAttribute).arg(Q(Line(reader_))).toStdString());
            } else {
                // Code and rate are passed on as text; neither is checked here.
                day_.entries.push_back({*code, *rate});
            }
            return;
        }
        default:  // anything inside a currency
            Refuse(Text(messages::kElementInCurrency).arg(Q(Name(reader_)), Q(Line(reader_))).toStdString());
            return Skip(false);
    }
}

void RateDocumentReader::OnEnd() {
    if (skipDepth_ > 0) {
        // The skipped element itself has closed, so reading resumes with its next sibling.
        if (depth_ == skipDepth_) skipDepth_ = 0;
        return;
    }
    if (depth_ == 3 && inDay_) {
        inDay_ = false;
        // A refused day is handed over too, so the sink must look at refusal before it uses the
        // entries.
        if (!sink_(std::move(day_))) stopped_ = true;
        // The day was moved from, so it is reset to a known state.
        day_ = RateDay{};
    }
}

// Reads a document held whole in memory. Days completed before an error stay in the outcome, so
// check error before using them.
RateDocumentOutcome ReadRateDocument(const QByteArray& bytes) {
    RateDocumentOutcome outcome;
    RateDocumentReader reader([&](RateDay&& day) {
        outcome.days.push_back(std::move(day));
        return true;
    });
    reader.AddData(bytes);
    reader.Finish();
    outcome.notices = reader.Notices();
    outcome.error = reader.Error();
    return outcome;
}

std::optional<QDate> ReadIsoDay(const std::string& text) {
    // Month and day may have one digit: "2024-2-9" is accepted, "24-02-09" is not.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const auto match = pattern.match(QString::fromStdString(text));
    if (!match.hasMatch()) return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // The pattern checks the shape alone; "2024-02-30" matches it and is turned away here.
    if (!date.isValid()) return std::nullopt;
    return date;
}

// Month first, with leading zeros: 9 February 2024 gives "02/09/2024".
std::string ShortDate(QDate date) { return date.toString(QStringLiteral("MM/dd/yyyy")).toStdString(); }

}  // namespace numora::loader
