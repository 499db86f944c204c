/*
 * Reads an address from the settings at each call and passes it on only as a strictly valid http
 * or https URL with a host.
 */
#include "app/WebLinks.h"

#include <QSettings>

namespace WebLinks {

namespace {

QUrl webAddress(const QString& settingKey)
{
    const QUrl url(QSettings().value(settingKey).toString().trimmed(), QUrl::StrictMode);
    const bool isWeb = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    return url.isValid() && isWeb && !url.host().isEmpty() ? url : QUrl();
}

} // namespace

QUrl help()
{
    return webAddress(QStringLiteral("links/help"));
}

QUrl remoteSupport()
{
    return webAddress(QStringLiteral("links/remoteSupport"));
}

} // namespace WebLinks
