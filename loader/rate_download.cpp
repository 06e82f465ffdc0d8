#include "loader/rate_download.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include "common/text_file.h"
#include "loader/loader_messages.h"

namespace numora::loader {

QUrl FeedUrl(const QString& host) {
    return QUrl(QStringLiteral("https://") + host + QString::fromLatin1(messages::kFeedPath));
}

DownloadOutcome RateDownload::Fetch(const DownloadOptions& options) {
    QNetworkRequest request(options.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager_.get(request);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    std::string failure;
    QByteArray body;

    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > options.maxBytes) {
            failure = messages::kTooLarge;
            reply->abort();
        }
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        failure = QString::fromUtf8(messages::kTimedOut)
                      .arg(std::chrono::duration<double>(options.timeout).count())
                      .toStdString();
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    running_ = true;
    cancelled_ = false;
    deadline.start(options.timeout);
    if (!reply->isFinished()) loop.exec();
    deadline.stop();
    running_ = false;

    if (failure.empty() && cancelled_) failure = messages::kCancelled;
    if (failure.empty()) {
        body += reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError) {
            failure = reply->errorString().toStdString();
        } else if (status != 0 && (status < 200 || status > 299)) {
            failure = "HTTP " + std::to_string(status) + " " +
                      reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
        } else if (body.size() > options.maxBytes) {
            failure = messages::kTooLarge;
        } else if (body.isEmpty()) {
            failure = messages::kConnectionError;
        }
    }
    reply->deleteLater();
    if (!failure.empty()) return {{}, failure};
    return {body, {}};
}

void RateDownload::Cancel() {
    if (!running_) return;
    cancelled_ = true;
    for (QNetworkReply* reply : manager_.findChildren<QNetworkReply*>()) reply->abort();
}

DownloadOutcome DownloadDailyFile(RateDownload& download, const DownloadOptions& options,
                                  const std::filesystem::path& folder) {
    DownloadOutcome outcome = download.Fetch(options);
    if (!outcome.ok()) return outcome;
    const common::Status saved = common::WriteFileAtomically(
        folder / messages::kDailyFileName, std::string_view(outcome.body.constData(), outcome.body.size()));
    if (!saved.ok()) return {{}, saved.message()};
    return outcome;
}

}  // namespace numora::loader
