/*
 * Fetches a page over https and answers with its bytes or with nothing. The address is checked
 * before the request, and the final scheme, the error and the size when the reply finishes; each
 * refusal ends in the same empty answer.
 */
#include "app/page_fetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>

namespace pzw {

namespace {

// The time a page may take.
constexpr int kFetchTimeoutMs = 20000;

}  // namespace

bool IsFetchableUrl(const QString& aUrl) {
    const QUrl url(aUrl, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

TPageFetcher NetworkPageFetcher() {
    // Copies of the returned function share this manager, which owns its replies, so one copy must
    // live until a running fetch has answered.
    auto manager = std::make_shared<QNetworkAccessManager>();
    return [manager](const QString& aUrl, std::function<void(std::optional<QByteArray>)> aDone) {
        if (!IsFetchableUrl(aUrl)) {
            aDone(std::nullopt);
            return;
        }
        QNetworkRequest request{QUrl(aUrl)};
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(5);
        request.setTransferTimeout(kFetchTimeoutMs);
        QNetworkReply* reply = manager->get(request);
        auto finish = [reply, aDone]() {
            std::optional<QByteArray> page;
            const bool https = reply->url().scheme() == QLatin1String("https");
            if (reply->error() == QNetworkReply::NoError && https) {
                // One byte more than the cap tells a full page from one too large: 2097152 bytes
                // pass, 2097153 leave the answer empty.
                const QByteArray bytes = reply->read(kMaxReleaseHistorySize + 1);
                if (bytes.size() <= kMaxReleaseHistorySize) page = bytes;
            }
            reply->deleteLater();
            aDone(std::move(page));
        };
        // Stops an oversized download early; abort leads to finished with an error, so aDone still
        // gets its empty answer.
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 aReceived, qint64) {
            if (aReceived > kMaxReleaseHistorySize) reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::finished, reply, finish);
    };
}

}  // namespace pzw
