#include "loader/rate_document.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include "loader/loader_messages.h"

namespace numora::loader {
namespace {

bool NamedCube(const QXmlStreamReader& reader) {
    return reader.name().compare(QLatin1String("Cube"), Qt::CaseInsensitive) == 0;
}

std::optional<std::string> Attribute(const QXmlStreamAttributes& attributes, QLatin1String name) {
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name().compare(name, Qt::CaseInsensitive) == 0) return attribute.value().toString().toStdString();
    }
    return std::nullopt;
}

// Reads the children of the current element; `onChild` sees each child
// element and must consume it (readNext until its end, or skipCurrentElement).
template <class F>
void ForEachChild(QXmlStreamReader& reader, F onChild) {
    while (reader.readNextStartElement()) onChild();
}

RateDay ReadDay(QXmlStreamReader& reader, std::string timeText) {
    RateDay day;
    day.date = ReadIsoDay(timeText);
    day.timeText = std::move(timeText);
    ForEachChild(reader, [&] {
        if (NamedCube(reader)) {
            const QXmlStreamAttributes attributes = reader.attributes();
            const auto code = Attribute(attributes, QLatin1String("currency"));
            const auto rate = Attribute(attributes, QLatin1String("rate"));
            day.entries.push_back({code.value_or(""), rate.value_or(""), code.has_value() && rate.has_value()});
        }
        reader.skipCurrentElement();
    });
    return day;
}

}  // namespace

std::optional<QDate> ReadIsoDay(const std::string& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const auto match = pattern.match(QString::fromStdString(text));
    if (!match.hasMatch()) return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::string ShortDate(QDate date) { return date.toString(QStringLiteral("MM/dd/yyyy")).toStdString(); }

RateDocumentOutcome ReadRateDocument(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    RateDocument document;
    bool dayListFound = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.tokenType() == QXmlStreamReader::DTD) return {std::nullopt, messages::kDtdRefused};
        if (reader.tokenType() != QXmlStreamReader::StartElement) continue;
        // The document element: look for its first "Cube" child.
        ForEachChild(reader, [&] {
            if (dayListFound || !NamedCube(reader)) {
                reader.skipCurrentElement();
                return;
            }
            dayListFound = true;
            ForEachChild(reader, [&] {
                const QXmlStreamAttributes attributes = reader.attributes();
                if (NamedCube(reader) && !attributes.isEmpty() &&
                    attributes.front().name().compare(QLatin1String("time"), Qt::CaseInsensitive) == 0) {
                    document.days.push_back(ReadDay(reader, attributes.front().value().toString().toStdString()));
                } else {
                    reader.skipCurrentElement();
                }
            });
        });
    }
    if (reader.hasError()) {
        return {std::nullopt, reader.errorString().toStdString() + " (line " + std::to_string(reader.lineNumber()) + ")"};
    }
    if (!dayListFound) return {std::nullopt, messages::kBadFileFormat};
    return {std::move(document), {}};
}

}  // namespace numora::loader
