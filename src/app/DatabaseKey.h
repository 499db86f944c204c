#pragma once

#include <QByteArray>
#include <QString>

// The key of the practice's database file.
namespace DatabaseKey {

// The key bytes: the Base64 text of SANVORA_DB_KEY when set, else the application's own value.
// The setting is overwritten and removed from the environment once read.
// Empty, with the reason in *error, when the setting is not Base64 for exactly 15 bytes.
QByteArray build(QString* error);

} // namespace DatabaseKey
