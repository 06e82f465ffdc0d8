#pragma once
// Fetching a rate document with Qt Network, handing its bytes on as they
// arrive so that a long history is read while it downloads. The transfer has
// a deadline and a size limit and can be cancelled, so a hung or hostile
// server cannot freeze the loader or fill its disk; the document replaces its
// saved copy in the data folder only once it has arrived whole.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace numora::loader {

// The bank's full history is about 8 MB as text (and grows by about 300 KB a
// year); the limit applies to the text after any transfer compression.
inline constexpr qint64 kMaxDocumentBytes = qint64{32} << 20;

// The bank's three documents: the day, the last 90 days, the whole history.
enum class FeedKind { Daily, Days90, History };

// "https://" + host + the document's path; https by default, since rates
// fetched in the clear can be altered on the way.
QUrl FeedUrl(const QString& host, FeedKind kind = FeedKind::Daily);
// The name the document is saved under in the data folder: "daily.xml", ...
const char* FeedFileName(FeedKind kind);

struct DownloadOptions {
    QUrl url;
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
    qint64 maxBytes = kMaxDocumentBytes;
};

// Receives the body piece by piece; false stops the transfer.
using ChunkSink = std::function<bool(const QByteArray&)>;

struct DownloadOutcome {
    std::string error;          // empty on success
    bool stoppedByReceiver = false;
    qint64 bytes = 0;
    bool ok() const { return error.empty(); }
};

class RateDownload {
public:
    // Runs a local event loop until the transfer ends: a non-2xx status, a
    // transfer error, the deadline, the size limit, a cancel or an empty
    // body come back as the error text. `expected` hears the body's length
    // when the server states it.
    DownloadOutcome Fetch(const DownloadOptions& options, const ChunkSink& sink,
                          const std::function<void(qint64)>& expected = {});
    // Stops a running Fetch (from an event handled while it waits).
    void Cancel();
    bool Running() const { return running_; }

private:
    QNetworkAccessManager manager_;
    bool running_ = false;
    bool cancelled_ = false;
};

// Fetches as above and saves the document atomically as `fileName` in
// `folder` once it arrived whole; on any failure, or when the receiver
// stopped it, the previous file stays as it was.
DownloadOutcome DownloadDocument(RateDownload& download, const DownloadOptions& options,
                                 const std::filesystem::path& folder, const std::string& fileName,
                                 const ChunkSink& sink, const std::function<void(qint64)>& expected = {});

}  // namespace numora::loader
