#pragma once
// An HTTP server on 127.0.0.1 inside the test process, served by whatever
// event loop runs (the loader's download waits in one). Each path answers
// in its own way: a body, a status, a slow trickle or an endless stream.

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <stdexcept>

namespace numora::loader_test {

struct Answer {
    int status = 200;
    QByteArray body;
    int trickleMs = 0;  // > 0: one byte of the body per interval, forever after the body
};

class LocalHttpServer {
public:
    LocalHttpServer() {
        if (!server_.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("cannot listen on 127.0.0.1");
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) Serve(socket);
        });
    }
    void Set(const QString& path, Answer answer) { answers_[path] = std::move(answer); }
    QString Url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

private:
    void Serve(QTcpSocket* socket) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            request_ += socket->readAll();
            if (!request_.contains("\r\n\r\n")) return;
            const QList<QByteArray> words = request_.left(request_.indexOf("\r\n")).split(' ');
            request_.clear();
            const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
            const Answer answer = answers_.value(path, Answer{404, "not here"});
            QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) +
                              (answer.status == 200 ? " OK" : " Not Found") + "\r\nConnection: close\r\n";
            if (answer.trickleMs > 0) {
                socket->write(head + "Content-Type: text/xml\r\n\r\n");
                Trickle(socket, answer.body, answer.trickleMs);
                return;
            }
            socket->write(head + "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n" +
                          answer.body);
            socket->disconnectFromHost();
        });
    }
    static void Trickle(QTcpSocket* socket, QByteArray body, int ms) {
        auto* timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, body, position = qsizetype(0)]() mutable {
            socket->write(position < body.size() ? body.mid(position++, 1) : QByteArray(" "));
        });
        timer->start(ms);
    }

    QTcpServer server_;
    QMap<QString, Answer> answers_;
    QByteArray request_;
};

}  // namespace numora::loader_test
