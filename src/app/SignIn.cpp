#include "app/SignIn.h"

#include "app/PasswordHash.h"
#include "database/QelDatabase.h"

#include <QDir>

namespace SignIn {

namespace {

// An argon2id hash of a discarded random password, with the parameters of PasswordHash::make.
// An unknown name is checked against it so that it costs as long as a wrong password.
const QString UnknownUserHash = QStringLiteral(
    "$argon2id$v=19$m=65536,t=2,p=1$X8f0jb5mNlXl6hB24/U35Q$jFjpY9Hg85Nvuyt9ogfnJ9i3BI4FYw4wczNZEEM+usg");

QString unreadable(const QelDatabase& database)
{
    return QStringLiteral("No se pudo leer la base de datos %1, así que no se comprobó el usuario ni la contraseña: %2")
        .arg(QDir::toNativeSeparators(database.FilePath()), database.ErrorMessage());
}

struct StoredUser {
    qint64 id = 0;
    QString passwordHash;
};

// The user of that exact name (SQLite compares text case-sensitively). The new-user window keeps
// names unique; should a file hold two, the lowest key decides.
// A table that cannot be read is not a user that does not exist: that is said in *readFailure.
std::optional<StoredUser> findUser(QelDatabase& database, const QString& user, QString* readFailure)
{
    std::optional<RecordSet> rows = database.SQLSelect(
        QStringLiteral("SELECT ID, password FROM usuarios WHERE usuario = ? ORDER BY ID LIMIT 1"), {user});
    if (!rows)
        *readFailure = unreadable(database);
    if (!rows || rows->AfterLastRow())
        return std::nullopt;
    return StoredUser{rows->Integer(QStringLiteral("ID")), rows->Text(QStringLiteral("password"))};
}

} // namespace

std::optional<SignedInUser> check(QelDatabase& database, const QString& user, const QString& password,
                                  QString* readFailure)
{
    readFailure->clear();
    if (user.isEmpty() || password.isEmpty())
        return std::nullopt;

    const std::optional<StoredUser> stored = findUser(database, user, readFailure);
    if (!readFailure->isEmpty())
        return std::nullopt;
    const bool passwordMatches = PasswordHash::verify(stored ? stored->passwordHash : UnknownUserHash, password);
    if (!stored || !passwordMatches)
        return std::nullopt;

    std::optional<RecordSet> profile = database.SQLSelect(
        QStringLiteral("SELECT med_id, med_nombre FROM medico WHERE med_usuario = ? ORDER BY med_id LIMIT 1"),
        {stored->id});
    if (!profile)
        *readFailure = unreadable(database);
    if (!profile || profile->AfterLastRow())
        return std::nullopt;
    return SignedInUser{QString::number(stored->id), profile->Text(QStringLiteral("med_id")),
                        profile->Text(QStringLiteral("med_nombre"))};
}

} // namespace SignIn
