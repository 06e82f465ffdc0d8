// Downloads from an HTTP server on 127.0.0.1 run by the test itself.

#include <gtest/gtest.h>

#include <QTimer>

#include "loader/rate_download.h"
#include "local_http_server.h"
#include "loader_test_files.h"
#include "tests/common/scratch_folder.h"

namespace {

using namespace numora::loader;
using namespace std::chrono_literals;
using numora::loader_test::Answer;
using numora::loader_test::LocalHttpServer;
using numora::loader_test::ReadFixture;
using numora::testing::ReadBytes;

// Runs transfers against a server inside the test process and checks what is saved, what the
// receiver is handed, and how errors, limits and cancelling end a download. Options turns a server
// path into a URL with its limits, and DownloadDailyFile passes them to DownloadDocument and can
// collect the bytes. The server answers only while an event loop runs, which the waiting download
// provides.
DownloadOptions Options(const LocalHttpServer& server, const QString& path,
                        std::chrono::milliseconds timeout = 10s, qint64 maxBytes = kMaxDocumentBytes) {
    return {QUrl(server.Url(path)), timeout, maxBytes};
}

// Downloads into daily.xml, collecting what the receiver was handed.
DownloadOutcome DownloadDailyFile(RateDownload& download, const DownloadOptions& options,
                                  const std::filesystem::path& folder, QByteArray* received = nullptr) {
    return DownloadDocument(download, options, folder, "daily.xml", [&](const QByteArray& bytes) {
        // Callers that need only the outcome pass no buffer. Returning true lets the transfer go
        // on.
        if (received != nullptr) *received += bytes;
        return true;
    });
}

TEST(RateDownload, TheDocumentsAreFetchedOverHttpsFromTheBanksPaths) {
    // Without a kind the daily document is chosen; the kinds below change only the last part of
    // the path.
    EXPECT_EQ(FeedUrl("www.ecb.europa.eu").toString(),
              "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml");
    EXPECT_EQ(FeedUrl("www.ecb.europa.eu", FeedKind::Days90).toString(),
              "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-hist-90d.xml");
    EXPECT_EQ(FeedUrl("www.ecb.europa.eu", FeedKind::History).toString(),
              "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-hist.xml");
}

TEST(RateDownload, SavesTheDocumentAsDailyXml) {
    numora::testing::ScratchFolder folder;
    LocalHttpServer server;
    const QByteArray document = ReadFixture("ecb/ecb-daily-2024-12-23.xml");
    server.Set("/daily", {200, document});
    RateDownload download;
    QByteArray received;
    const DownloadOutcome outcome = DownloadDailyFile(download, Options(server, "/daily"), folder.path(), &received);
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_EQ(received, document);
    EXPECT_EQ(ReadBytes(folder / "daily.xml"), document.toStdString());
    // The finished document is the only file left, with no partial one beside it.
    EXPECT_EQ(numora::testing::FolderNames(folder.path()), std::vector<std::string>{"daily.xml"});
}

TEST(RateDownload, FailuresKeepThePreviousDailyXml) {
    struct Case {
        const char* name;
        Answer answer;
        std::chrono::milliseconds timeout;
        std::string error;  // empty: only checked to be non-empty
    };
    // The slow body sends one byte every 200 ms and then blanks without end, so only its limit of
    // 1500 ms can finish it. The oversized one has 1048586 bytes, 10 more than the 1 << 20 allowed
    // in the call below.
    const Case cases[] = {
        {"empty body", {200, ""}, 10s, "Connection error"},
        {"not found", {404, "no such page"}, 10s, ""},
        {"slow body", {200, "<E>", 200}, 1500ms, "The download took longer than 1.5 seconds: stopped"},
        {"oversized body", {200, QByteArray((1 << 20) + 10, 'x')}, 10s,
         "The answer is larger than 1 MiB: download stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        numora::testing::ScratchFolder folder;
        // An earlier document is planted first, so that a failure which touched it would show.
        numora::testing::WriteBytes(folder / "daily.xml", "yesterday");
        LocalHttpServer server;
        server.Set("/daily", c.answer);
        RateDownload download;
        const auto started = std::chrono::steady_clock::now();
        QByteArray received;
        const DownloadOutcome outcome =
            DownloadDailyFile(download, Options(server, "/daily", c.timeout, 1 << 20), folder.path(), &received);
        // Less than the 10 seconds most cases allow, so these must fail for their own reason and
        // not by running out of time.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 8s);
        EXPECT_FALSE(outcome.ok());
        if (c.error.empty()) {
            // The status case: the message has to contain "Not Found", the phrase the server sends
            // with its 404.
            EXPECT_NE(outcome.error.find("Not Found"), std::string::npos) << outcome.error;
        } else {
            EXPECT_EQ(outcome.error, c.error);
        }
        EXPECT_EQ(ReadBytes(folder / "daily.xml"), "yesterday");
        EXPECT_EQ(numora::testing::FolderNames(folder.path()), std::vector<std::string>{"daily.xml"});
        // An error page is never handed on as a document.
        if (c.answer.status != 200) EXPECT_EQ(received, QByteArray());
    }
}

TEST(RateDownload, TheReceiverCanStopTheTransferAndNothingIsSaved) {
    numora::testing::ScratchFolder folder;
    LocalHttpServer server;
    // 4 MiB, meant to be more than arrives at once, so that a stop at the first piece leaves bytes
    // that were never handed over.
    server.Set("/daily", {200, QByteArray(4 << 20, 'x')});
    RateDownload download;
    qint64 received = 0;
    const DownloadOutcome outcome =
        DownloadDocument(download, Options(server, "/daily"), folder.path(), "daily.xml", [&](const QByteArray& bytes) {
            received += bytes.size();
            return false;
        });
    // A stop by the receiver is not an error: ok() stays true although no file was saved. Callers
    // must check stoppedByReceiver before they count on the file.
    EXPECT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_TRUE(outcome.stoppedByReceiver);
    EXPECT_LT(received, qint64{4} << 20);
    EXPECT_TRUE(numora::testing::FolderNames(folder.path()).empty());
}

TEST(RateDownload, CancelStopsAHungTransfer) {
    numora::testing::ScratchFolder folder;
    LocalHttpServer server;
    server.Set("/daily", {200, "<E>", 100});
    RateDownload download;
    // The timer fires in the event loop the download is waiting in, which is how Cancel can run
    // before the call below returns.
    QTimer::singleShot(300, [&] { download.Cancel(); });
    const auto started = std::chrono::steady_clock::now();
    const DownloadOutcome outcome = DownloadDailyFile(download, Options(server, "/daily", 30s), folder.path());
    // Far below the limit of 30 seconds, so the end came from Cancel and not from the timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_EQ(outcome.error, "Download cancelled");
    EXPECT_FALSE(std::filesystem::exists(folder / "daily.xml"));
}

TEST(RateDownload, ATransferErrorComesBackWithItsText) {
    // Fetch is called directly, with no folder involved, to check the transfer error by itself.
    RateDownload download;
    // Nothing listens on port 1 of this host.
    const DownloadOutcome outcome =
        download.Fetch({QUrl("http://127.0.0.1:1/daily.xml"), 10s, kMaxDocumentBytes}, [](const QByteArray&) { return true; });
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(outcome.error.find("refused"), std::string::npos) << outcome.error;
}

}  // namespace
