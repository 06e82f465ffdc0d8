/*
 * Runs one transfer under a local event loop and can save its body to disk. Each piece goes from
 * the reply through the take lambda in Fetch to the sink; DownloadDocument puts its own sink in
 * between, which writes the piece to a temporary file before the caller sees it. Once the outcome
 * holds an error or stoppedByReceiver, no further piece is handed on.
 */
#include "loader/rate_download.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

#include "loader/loader_messages.h"

namespace numora::loader {
namespace {

// No status also means a connection that failed before any header came, so Fetch still has to look
// at reply->error() afterwards.
bool SuccessStatus(const QNetworkReply* reply) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Not an HTTP address (file:, data:): no status at all.
    return !status.isValid() || (status.toInt() >= 200 && status.toInt() <= 299);
}

}  // namespace

QUrl FeedUrl(const QString& host, FeedKind kind) {
    const char* path = kind == FeedKind::Daily    ? messages::kFeedPath
                       : kind == FeedKind::Days90 ? messages::kDays90Path
                                                  : messages::kHistoryPath;
    return QUrl(QStringLiteral("https://") + host + QString::fromLatin1(path));
}

const char* FeedFileName(FeedKind kind) {
    return kind == FeedKind::Daily    ? messages::kDailyFileName
           : kind == FeedKind::Days90 ? messages::kDays90FileName
                                      : messages::kHistoryFileName;
}

DownloadOutcome RateDownload::Fetch(const DownloadOptions& options, const ChunkSink& sink,
                                    const std::function<void(qint64)>& expected) {
    QNetworkRequest request(options.url);
    // Redirects are followed, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager_.get(request);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    DownloadOutcome outcome;
    bool started = false;
    bool taking = false;

    // The receiver may let window events run, and with them another
    // readyRead: the pieces must still reach it one at a time, in order.
    auto take = [&] {
        // A nested call returns at once; the loop of the outer call then finds its bytes through
        // bytesAvailable().
        if (taking || !outcome.error.empty() || outcome.stoppedByReceiver) return;
        taking = true;
        if (!started) {
            started = true;
            // An error page is never read as a document.
            if (!SuccessStatus(reply)) {
                reply->abort();
                taking = false;
                return;
            }
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            // With a Content-Encoding the stated length counts packed bytes, while outcome.bytes
            // counts unpacked ones, so it is not passed on as the total.
            if (expected && length.isValid() && reply->rawHeader("Content-Encoding").isEmpty()) {
                expected(length.toLongLong());
            }
        }
        while (reply->bytesAvailable() > 0 && outcome.error.empty() && !outcome.stoppedByReceiver) {
            const QByteArray bytes = reply->readAll();
            outcome.bytes += bytes.size();
            // Tested before the sink is called: a body of exactly maxBytes passes, and the piece
            // that goes beyond it is not handed on.
            if (outcome.bytes > options.maxBytes) {
                outcome.error = QString::fromUtf8(messages::kTooLarge).arg(options.maxBytes >> 20).toStdString();
                reply->abort();
            } else if (!sink(bytes)) {
                outcome.stoppedByReceiver = true;
                reply->abort();
            }
        }
        taking = false;
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    // The deadline covers the whole transfer, not the pause between pieces. The error is set
    // before abort(), so the abort's own error text does not take its place.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        outcome.error = QString::fromUtf8(messages::kTimedOut)
                            .arg(std::chrono::duration<double>(options.timeout).count())
                            .toStdString();
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    running_ = true;
    cancelled_ = false;
    deadline.start(options.timeout);
    // A finished reply has already emitted its signal, and exec() would wait for a quit() that
    // does not come.
    if (!reply->isFinished()) loop.exec();
    deadline.stop();
    running_ = false;
    if (outcome.error.empty() && !outcome.stoppedByReceiver && !cancelled_) take();

    if (outcome.error.empty() && !outcome.stoppedByReceiver) {
        // The order matters: an abort also sets reply->error(), so the cancel is tested before it.
        // The status comes before it too, so a missing page reads "HTTP 404 Not Found" and not
        // Qt's own text.
        if (cancelled_) {
            outcome.error = messages::kCancelled;
        } else if (!SuccessStatus(reply)) {
            outcome.error = "HTTP " + reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toString().toStdString() +
                            " " + reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
        } else if (reply->error() != QNetworkReply::NoError) {
            outcome.error = reply->errorString().toStdString();
        } else if (outcome.bytes == 0) {
            outcome.error = messages::kConnectionError;
        }
    }
    reply->deleteLater();
    return outcome;
}

// cancelled_ is set before the abort, because the abort ends the loop in Fetch, which then reads
// the flag.
void RateDownload::Cancel() {
    if (!running_) return;
    cancelled_ = true;
    for (QNetworkReply* reply : manager_.findChildren<QNetworkReply*>()) reply->abort();
}

DownloadOutcome DownloadDocument(RateDownload& download, const DownloadOptions& options,
                                 const std::filesystem::path& folder, const std::string& fileName,
                                 const ChunkSink& sink, const std::function<void(qint64)>& expected) {
    QSaveFile file(QString::fromStdString((folder / fileName).string()));
    if (!file.open(QIODevice::WriteOnly)) {
        return {"Cannot write " + (folder / fileName).string() + ": " + file.errorString().toStdString()};
    }
    std::string writeError;
    DownloadOutcome outcome = download.Fetch(
        options,
        [&](const QByteArray& bytes) {
            // A failed write stops the transfer the way a receiver does; writeError tells the two
            // apart below.
            if (file.write(bytes) != bytes.size()) {
                writeError = "Cannot write " + (folder / fileName).string() + ": " + file.errorString().toStdString();
                return false;
            }
            return sink(bytes);
        },
        expected);
    if (!writeError.empty()) {
        outcome.error = writeError;
        outcome.stoppedByReceiver = false;
    }
    if (!outcome.ok() || outcome.stoppedByReceiver) {
        // After cancelWriting(), commit() only discards the temporary file.
        file.cancelWriting();
        file.commit();
        return outcome;
    }
    // The sink has seen the whole document by now, yet the save can still fail here.
    if (!file.commit()) outcome.error = "Cannot write " + (folder / fileName).string() + ": " + file.errorString().toStdString();
    return outcome;
}

}  // namespace numora::loader
