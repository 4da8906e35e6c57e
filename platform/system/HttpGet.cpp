/*
 * Fetches a URL with GET, either blocking in a local event loop or later through a callback. Both
 * paths build the request with requestFor and reduce the answer to an HttpReply with replyOf.
 */
#include "platform/system/HttpGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

namespace sys {

namespace {

QNetworkRequest requestFor(const QUrl& url, int timeoutMs)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    return request;
}

HttpReply replyOf(QNetworkReply* reply)
{
    HttpReply result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else if (status < 200 || status > 299) {
        result.error = QStringLiteral("HTTP %1").arg(status);
    } else {
        result.ok = true;
        result.body = reply->readAll();
    }
    return result;
}

} // namespace

HttpReply httpGet(const QUrl& url, int timeoutMs)
{
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(requestFor(url, timeoutMs)));
    // A reply that has already finished needs no loop, which would otherwise wait for a signal
    // that has already come.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return replyOf(reply.get());
}

void httpGetLater(const QUrl& url, int timeoutMs, QObject* owner, std::function<void(const HttpReply&)> done)
{
    // The manager lives under owner, so deleting owner aborts the reply with it.
    auto* manager = new QNetworkAccessManager(owner);
    QNetworkReply* reply = manager->get(requestFor(url, timeoutMs));
    QObject::connect(reply, &QNetworkReply::finished, manager, [manager, reply, done = std::move(done)] {
        const HttpReply result = replyOf(reply);
        // deleteLater rather than delete, because the reply is the manager's child and is still
        // sending this signal.
        manager->deleteLater();
        done(result);
    });
}

} // namespace sys
