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

DownloadOptions Options(const LocalHttpServer& server, const QString& path,
                        std::chrono::milliseconds timeout = 10s) {
    return {QUrl(server.Url(path)), timeout, kMaxDocumentBytes};
}

TEST(RateDownload, TheFeedIsFetchedOverHttpsFromTheBanksPath) {
    EXPECT_EQ(FeedUrl("www.ecb.europa.eu").toString(),
              "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml");
}

TEST(RateDownload, SavesTheDocumentAsDailyXml) {
    numora::testing::ScratchFolder folder;
    LocalHttpServer server;
    const QByteArray document = ReadFixture("ecb/ecb-daily-2024-12-23.xml");
    server.Set("/daily", {200, document});
    RateDownload download;
    const DownloadOutcome outcome = DownloadDailyFile(download, Options(server, "/daily"), folder.path());
    ASSERT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_EQ(outcome.body, document);
    EXPECT_EQ(ReadBytes(folder / "daily.xml"), document.toStdString());
    EXPECT_EQ(numora::testing::FolderNames(folder.path()), std::vector<std::string>{"daily.xml"});
}

TEST(RateDownload, FailuresKeepThePreviousDailyXml) {
    struct Case {
        const char* name;
        Answer answer;
        std::chrono::milliseconds timeout;
        std::string error;  // empty: only checked to be non-empty
    };
    const Case cases[] = {
        {"empty body", {200, ""}, 10s, "Connection error"},
        {"not found", {404, "no such page"}, 10s, ""},
        {"slow body", {200, "<E>", 200}, 1500ms, "The download took longer than 1.5 seconds: stopped"},
        {"oversized body", {200, QByteArray(kMaxDocumentBytes + 10, 'x')}, 10s,
         "The answer is larger than 1 MiB: download stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        numora::testing::ScratchFolder folder;
        numora::testing::WriteBytes(folder / "daily.xml", "yesterday");
        LocalHttpServer server;
        server.Set("/daily", c.answer);
        RateDownload download;
        const auto started = std::chrono::steady_clock::now();
        const DownloadOutcome outcome = DownloadDailyFile(download, Options(server, "/daily", c.timeout), folder.path());
        EXPECT_LT(std::chrono::steady_clock::now() - started, 8s);
        EXPECT_FALSE(outcome.ok());
        if (c.error.empty()) {
            EXPECT_NE(outcome.error.find("Not Found"), std::string::npos) << outcome.error;
        } else {
            EXPECT_EQ(outcome.error, c.error);
        }
        EXPECT_EQ(ReadBytes(folder / "daily.xml"), "yesterday");
        EXPECT_EQ(numora::testing::FolderNames(folder.path()), std::vector<std::string>{"daily.xml"});
    }
}

TEST(RateDownload, CancelStopsAHungTransfer) {
    numora::testing::ScratchFolder folder;
    LocalHttpServer server;
    server.Set("/daily", {200, "<E>", 100});
    RateDownload download;
    QTimer::singleShot(300, [&] { download.Cancel(); });
    const auto started = std::chrono::steady_clock::now();
    const DownloadOutcome outcome = DownloadDailyFile(download, Options(server, "/daily", 30s), folder.path());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_EQ(outcome.error, "Download cancelled");
    EXPECT_FALSE(std::filesystem::exists(folder / "daily.xml"));
}

TEST(RateDownload, ATransferErrorComesBackWithItsText) {
    RateDownload download;
    // Nothing listens on port 1 of this host.
    const DownloadOutcome outcome = download.Fetch({QUrl("http://127.0.0.1:1/daily.xml"), 10s, kMaxDocumentBytes});
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(outcome.error.find("refused"), std::string::npos) << outcome.error;
}

}  // namespace
