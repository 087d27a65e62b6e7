/*
 * Answers HTTP requests from a table keyed by path and closes the connection after the answer.
 * incomingConnection makes a plain or an encrypted socket depending on whether useTls has stored a
 * certificate, and url() picks its scheme by the same test, so useTls belongs before both. The
 * sockets are served by the event loop of the server's thread, so a test has to keep that loop
 * running while it waits.
 */
#pragma once
// A small HTTP/1.0 server on 127.0.0.1 for the network tests: fixed answers
// by path, optional TLS with a throwaway certificate, and a request count.
#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

struct HttpAnswer {
    int status = 200;
    QByteArray body;
    QByteArray location; // a redirect target
};

class LocalHttpServer : public QTcpServer {
public:
    // Without a port argument the system picks a free one; url() reads it back through
    // serverPort().
    LocalHttpServer() { listen(QHostAddress::LocalHost); }

    void setAnswer(const QByteArray& path, HttpAnswer answer) { m_answers[path] = std::move(answer); }
    void useTls(const QSslCertificate& cert, const QSslKey& key)
    {
        m_cert = cert;
        m_key = key;
    }
    // The path is appended as it is, so it must start with a slash or it would run into the port
    // number.
    QByteArray url(const QByteArray& path) const
    {
        return (m_cert.isNull() ? "http://127.0.0.1:" : "https://127.0.0.1:") + QByteArray::number(serverPort()) +
               path;
    }

    // Counts 404 answers too; paths holds the requested paths in the same order, without their
    // queries.
    int requests = 0;
    QList<QByteArray> paths;

protected:
    // Replaces QTcpServer's own version, which would put a plain QTcpSocket on the descriptor.
    void incomingConnection(qintptr descriptor) override
    {
        QTcpSocket* socket = nullptr;
        if (m_cert.isNull()) {
            socket = new QTcpSocket(this);
            socket->setSocketDescriptor(descriptor);
        } else {
            auto* ssl = new QSslSocket(this);
            ssl->setSocketDescriptor(descriptor);
            // Certificate and key have to be in place before the handshake starts.
            ssl->setLocalCertificate(m_cert);
            ssl->setPrivateKey(m_key);
            ssl->startServerEncryption();
            socket = ssl;
        }
        // A request may arrive in pieces, so they are gathered here until the blank line that ends
        // the headers.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n"))
                return;
            // "GET /feed?x=1 HTTP/1.0" gives the target "/feed?x=1" and the path "/feed"; a
            // request without a space gives an empty target.
            const QByteArray target = request->split(' ').value(1);
            const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
            ++requests;
            paths << path;
            const HttpAnswer answer = m_answers.value(path, HttpAnswer{404, "missing", {}});
            QByteArray head =
                "HTTP/1.0 " + QByteArray::number(answer.status) + " X\r\nContent-Type: application/rss+xml\r\n";
            if (!answer.location.isEmpty())
                head += "Location: " + answer.location + "\r\n";
            head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
            socket->write(head + answer.body);
            // Closes only after the bytes just written have been sent.
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    QHash<QByteArray, HttpAnswer> m_answers;
    QSslCertificate m_cert;
    QSslKey m_key;
};
