#pragma once
// Fetching the rate document with Qt Network. The transfer has a deadline
// and a size limit and can be cancelled, so a hung or hostile server cannot
// freeze the loader or fill its memory. The document replaces "daily.xml" in
// the data folder only once it has arrived whole and non-empty.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <string>

namespace numora::loader {

inline constexpr qint64 kMaxDocumentBytes = qint64{1} << 20;

// "https://" + host + the feed path; https by default, since rates fetched in
// the clear can be altered on the way.
QUrl FeedUrl(const QString& host);

struct DownloadOptions {
    QUrl url;
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
    qint64 maxBytes = kMaxDocumentBytes;
};

struct DownloadOutcome {
    QByteArray body;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

class RateDownload {
public:
    // Runs a local event loop until the transfer ends: a non-2xx status, a
    // transfer error, the deadline, the size limit, a cancel or an empty
    // body come back as the error text.
    DownloadOutcome Fetch(const DownloadOptions& options);
    // Stops a running Fetch (from an event handled while it waits).
    void Cancel();
    bool Running() const { return running_; }

private:
    QNetworkAccessManager manager_;
    bool running_ = false;
    bool cancelled_ = false;
};

// Fetches and saves the document atomically as "daily.xml" in `folder`;
// on any failure the previous file stays as it was.
DownloadOutcome DownloadDailyFile(RateDownload& download, const DownloadOptions& options,
                                  const std::filesystem::path& folder);

}  // namespace numora::loader
