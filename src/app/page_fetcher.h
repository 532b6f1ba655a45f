// Fetching a page from the update server: https only, size-capped, redirects only to https.
// Built apart from the windows (its own small library) so that the network module's settings
// stay out of the precompiled header the Qt layers share.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace pzw {

// Fetches a page; aDone gets its bytes, or none when it could not be had. A fetcher may
// answer at once or later on the main thread.
using TPageFetcher =
    std::function<void(const QString& aUrl, std::function<void(std::optional<QByteArray>)> aDone)>;
// Largest page taken.
inline constexpr qint64 kMaxReleaseHistorySize = 2 << 20;
// Whether the program fetches from this address at all (an absolute https URL with a host).
bool IsFetchableUrl(const QString& aUrl);
// The program's fetcher: addresses IsFetchableUrl refuses answer none at once; otherwise at most
// kMaxReleaseHistorySize bytes, redirects only to https, a time limit.
TPageFetcher NetworkPageFetcher();

}  // namespace pzw
