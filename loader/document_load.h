#pragma once
// One rate document read and stored as its bytes arrive: the reader hands
// each day to the store as soon as it is read, inside one transaction for
// the whole document. A document that turns out unsound (cut short, not
// well-formed, no day list) stores nothing; a stop keeps the whole days
// stored before it.

#include <QByteArray>
#include <functional>
#include <memory>
#include <string>

#include "exchange/firebird_database.h"
#include "loader/rate_document.h"
#include "loader/rate_store.h"

namespace numora::loader {

struct LoadProgress {
    int days = 0;          // days read so far
    long long rows = 0;    // rows stored or already there so far
    qint64 bytesDone = 0;  // of the document
    qint64 bytesTotal = -1;  // -1 when unknown
};

struct LoadSinks {
    LogSink log;
    // After every day; may handle window events (a Stop click).
    std::function<void(const LoadProgress&)> progress;
    // Asked after every day: true stops the load there.
    std::function<bool()> stopRequested;
};

class DocumentLoad {
public:
    // Starts the transaction; throws exchange::DatabaseError.
    DocumentLoad(exchange::FirebirdDatabase& database, LoadOptions options, LoadSinks sinks);
    ~DocumentLoad();

    void SetExpectedBytes(qint64 total) { progress_.bytesTotal = total; }
    // Reads and stores what the bytes complete. False when no more bytes are
    // wanted: the document is unsound, the load had to stop, or was stopped.
    bool Feed(const QByteArray& bytes);
    // Ends the load and commits or rolls back. `inputError`: the bytes ended
    // early for that reason (a failed download): nothing is kept then.
    // Throws exchange::DatabaseError.
    LoadReport Finish(const std::string& inputError = {});

private:
    bool OnDay(RateDay&& day);

    LoadSinks sinks_;
    LoadReport report_;
    std::unique_ptr<RateStore> store_;
    RateDocumentReader reader_;
    LoadProgress progress_;
    bool mustStop_ = false;  // the store asked to stop
};

}  // namespace numora::loader
