/*
 * Finds or starts a Firebird server on the loopback port and makes short-lived logins on it. The
 * FirebirdServer constructor settles everything once: it reads the password, probes the port,
 * starts a process if nothing answers, and leaves either an empty reason_ or the text to skip
 * with. A ServerUser then connects as SYSDBA through that server to create its account, so
 * Reason() has to be empty and the database file reachable by the server before one is made. It
 * keeps a reference to the server and connects again in its destructor, so the server must outlive
 * it.
 */
#pragma once
// A Firebird server on 127.0.0.1:3050 for the tests of the "host:/path" form:
// the one already listening (started by .ci/run), else /usr/sbin/firebird
// started here and stopped afterwards. Needs SYSDBA's password from the
// Debian install. When no server can be had, Reason() says why and the
// tests skip with it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "exchange/firebird_database.h"

namespace numora::exchange_test {

class FirebirdServer {
public:
    static constexpr const char* kPasswordFile = "/etc/firebird/3.0/SYSDBA.password";
    static constexpr const char* kServer = "/usr/sbin/firebird";

    FirebirdServer() {
        QFile passwords(kPasswordFile);
        if (!passwords.open(QIODevice::ReadOnly)) {
            reason_ = std::string("cannot read ") + kPasswordFile + " (firebird3.0-server, run as root)";
            return;
        }
        for (const QByteArray& line : passwords.readAll().split('\n')) {
            if (line.startsWith("ISC_PASSWORD=")) {
                // The key with its equals sign is 13 characters, so mid(13) is the value. A later
                // ISC_PASSWORD line replaces an earlier one, and a value in double quotes loses
                // them below: "abc" in quotes has 5 characters and keeps the middle 3.
                sysdbaPassword_ = line.mid(13).trimmed().toStdString();
                if (sysdbaPassword_.size() >= 2 && sysdbaPassword_.front() == '"') {
                    sysdbaPassword_ = sysdbaPassword_.substr(1, sysdbaPassword_.size() - 2);
                }
            }
        }
        if (sysdbaPassword_.empty()) {
            reason_ = std::string("no ISC_PASSWORD in ") + kPasswordFile;
            return;
        }
        // A server that already answers is used as it is: process_ stays null, so Stop() will not
        // touch it.
        if (Listening()) return;
        if (!std::filesystem::exists(kServer)) {
            reason_ = std::string(kServer) + " is not installed (firebird3.0-server)";
            return;
        }
        process_ = std::make_unique<QProcess>();
        process_->setProcessChannelMode(QProcess::MergedChannels);
        process_->start(kServer, {});
        if (!process_->waitForStarted(10000)) {
            reason_ = std::string(kServer) + " did not start: " + process_->errorString().toStdString();
            process_.reset();
            return;
        }
        // Up to 100 probes with 100 ms between them give the server about 10 seconds to open its
        // port. The loop ends early if the process has exited.
        for (int i = 0; i < 100 && !Listening(); ++i) {
            if (process_->state() == QProcess::NotRunning) break;
            QThread::msleep(100);
        }
        if (!Listening()) {
            // The process output has to be read before Stop(), which destroys process_. Merged
            // channels bring the server's error text into it too.
            reason_ = std::string(kServer) + " does not listen on 127.0.0.1:3050: " +
                      process_->readAll().toStdString();
            Stop();
        }
    }
    ~FirebirdServer() { Stop(); }

    // Empty when the server is there.
    const std::string& Reason() const { return reason_; }
    const std::string& SysdbaPassword() const { return sysdbaPassword_; }
    bool StartedHere() const { return process_ != nullptr; }

    static std::string ServerPath(const std::filesystem::path& file) { return "127.0.0.1:" + file.string(); }

    // Lets a server running as another user reach the test's file.
    static void OpenToServer(const std::filesystem::path& file) {
        const std::filesystem::path top = std::filesystem::temp_directory_path();
        // Walks from the file's folder up to, but not including, the temporary directory, adding
        // mode bits without removing others: 0700 becomes 0711 and 0755 stays 0755. The execute
        // bit for others lets the server pass through a folder without listing it. The root and
        // empty path checks end the walk for a file outside the temporary directory.
        for (std::filesystem::path p = file.parent_path(); p != top && p != p.root_path() && !p.empty();
             p = p.parent_path()) {
            struct stat st {};
            if (::stat(p.c_str(), &st) == 0) ::chmod(p.c_str(), (st.st_mode & 07777) | 0711);
        }
        ::chmod(file.c_str(), 0666);
    }

    static std::string RandomPassword() {
        std::random_device random;
        std::string text;
        // The alphabet has exactly 32 characters, all lower-case letters or digits, so the text
        // needs no escaping inside a quoted SQL string.
        for (int i = 0; i < 12; ++i) text += "abcdefghijkmnpqrstuvwxyz23456789"[random() % 32];
        return text;
    }

private:
    static bool Listening() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(3050);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }
    void Stop() {
        if (!process_) return;
        process_->terminate();
        if (!process_->waitForFinished(10000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
        process_.reset();
    }

    std::string reason_;
    std::string sysdbaPassword_;
    std::unique_ptr<QProcess> process_;
};

// A user of the server made for one test, with read access to the exchange
// tables of `file`, dropped again at the end.
class ServerUser {
public:
    ServerUser(const FirebirdServer& server, const std::filesystem::path& file)
        : server_(server), file_(file), name_("NUMORA_TEST_" + FirebirdServer::RandomPassword().substr(0, 6)),
          password_(FirebirdServer::RandomPassword()) {
        exchange::FirebirdDatabase admin(FirebirdServer::ServerPath(file_), {"SYSDBA", server_.SysdbaPassword()});
        // Names and the password are made here, never typed by a user.
        Exec(admin, "CREATE USER " + name_ + " PASSWORD '" + password_ + "'");
        Exec(admin, "GRANT SELECT ON \"Currencies\" TO USER " + name_);
        Exec(admin, "GRANT SELECT ON \"Valute\" TO USER " + name_);
        created_ = true;
    }
    ~ServerUser() {
        if (!created_) return;
        // A destructor must not let an exception out, so a failed connection or DROP USER is
        // swallowed here.
        try {
            exchange::FirebirdDatabase admin(FirebirdServer::ServerPath(file_), {"SYSDBA", server_.SysdbaPassword()});
            Exec(admin, "DROP USER " + name_);
        } catch (...) {
        }
    }
    exchange::FirebirdLogin Login() const { return {name_, password_}; }

private:
    static void Exec(exchange::FirebirdDatabase& db, const std::string& statement) {
        QSqlQuery query(db.Connection());
        if (!query.exec(QString::fromStdString(statement))) {
            throw exchange::DatabaseError(statement + ": " + query.lastError().text().toStdString());
        }
        // Firebird carries out CREATE USER at commit, and other connections see the change only
        // after it, so each statement is committed on its own.
        db.Connection().commit();
    }

    const FirebirdServer& server_;
    std::filesystem::path file_;
    std::string name_;
    std::string password_;
    bool created_ = false;
};

}  // namespace numora::exchange_test
