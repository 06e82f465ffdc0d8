/*
 * Joins the document reader to the rate store and decides at the end whether the transaction is
 * kept. Feed pushes bytes into the reader, which calls OnDay for each finished day, and OnDay's
 * false travels back through the reader to Feed's caller. Finish must follow the last Feed, since
 * the commit or rollback happens there.
 */
#include "loader/document_load.h"

#include "loader/loader_messages.h"

namespace numora::loader {

DocumentLoad::DocumentLoad(exchange::FirebirdDatabase& database, LoadOptions options, LoadSinks sinks)
    : sinks_(std::move(sinks)),
      store_(std::make_unique<RateStore>(database, options, sinks_.log, report_)),
      reader_([this](RateDay&& day) { return OnDay(std::move(day)); }) {}

DocumentLoad::~DocumentLoad() = default;

bool DocumentLoad::OnDay(RateDay&& day) {
    if (!store_->StoreDay(day)) {
        mustStop_ = true;
        return false;
    }
    ++progress_.days;
    // Widened first, so that the sum is made in long long.
    progress_.rows = static_cast<long long>(report_.stored) + report_.alreadyStored + report_.conflicts + report_.replaced;
    if (sinks_.progress) sinks_.progress(progress_);
    // Asked after the progress call, which may be where a Stop click is handled; the day just
    // stored is kept.
    if (sinks_.stopRequested && sinks_.stopRequested()) {
        report_.stopped = true;
        return false;
    }
    return true;
}

bool DocumentLoad::Feed(const QByteArray& bytes) {
    progress_.bytesDone += bytes.size();
    return reader_.AddData(bytes);
}

LoadReport DocumentLoad::Finish(const std::string& inputError) {
    // A stop that cancelled a transfer is a stop: the days stored stay.
    if (!mustStop_ && !report_.stopped && sinks_.stopRequested && sinks_.stopRequested()) report_.stopped = true;
    const bool ended = mustStop_ || report_.stopped;
    if (!ended && inputError.empty()) reader_.Finish();
    const std::string error = ended ? std::string() : !inputError.empty() ? inputError : reader_.Error();
    if (!error.empty()) {
        // Nothing of a document that cannot be trusted is kept.
        store_->Rollback();
        // A fresh report drops the counts, as the rows they counted were rolled back; the messages
        // stay.
        LoadReport report;
        report.messages = std::move(report_.messages);
        report.messages.push_back(error);
        report.failed = true;
        report.discarded = true;
        return report;
    }
    for (const std::string& notice : reader_.Notices()) report_.messages.push_back(notice);
    // Skipped parts mark the load as failed, yet the days read are still committed.
    if (!reader_.Notices().empty()) report_.failed = true;
    if (report_.stopped) report_.messages.push_back(messages::kStopped);
    store_->Commit();
    return report_;
}

}  // namespace numora::loader
