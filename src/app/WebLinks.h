#pragma once

#include <QUrl>

// The help and remote-support addresses, kept as settings ("links/help", "links/remoteSupport").
// Only web addresses count: a settings file must not make the program open local files or start
// other programs. An unset or unusable setting gives an empty address.
namespace WebLinks {

QUrl help();
QUrl remoteSupport();

} // namespace WebLinks
