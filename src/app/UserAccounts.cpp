#include "app/UserAccounts.h"

#include "app/PasswordHash.h"
#include "database/QelDatabase.h"

namespace UserAccounts {

namespace {

const QString PhysicianRole = QStringLiteral("Medico");
// App::Especialidad 4, "Médico General": gives a new profile a working page layout.
constexpr int GeneralMedicineSpecialty = 4;

// Rolls the transaction back and keeps the message of the statement that failed.
bool cancel(QelDatabase& database, QString* error)
{
    *error = database.ErrorMessage();
    database.SQLCancelTransaction();
    return false;
}

} // namespace

bool create(QelDatabase& database, const QString& user, const QString& password, const QString& physicianName,
            QString* error)
{
    // Hashing is slow on purpose: do it before the transaction holds the database.
    const QString passwordHash = PasswordHash::make(password);
    if (passwordHash.isEmpty()) {
        *error = QStringLiteral("No se pudo proteger la contraseña.");
        return false;
    }

    if (!database.SQLBeginTransaction()) {
        *error = database.ErrorMessage();
        return false;
    }

    DatabaseRecord account;
    account.Column(QStringLiteral("usuario"), user);
    account.Column(QStringLiteral("password"), passwordHash);
    account.Column(QStringLiteral("rol"), PhysicianRole);
    if (!database.InsertRecord(QStringLiteral("usuarios"), account))
        return cancel(database, error);

    // Linked to the key this insert got, not to a guessed one, so gaps in the keys cannot mislink it.
    DatabaseRecord profile;
    profile.Column(QStringLiteral("med_usuario"), database.LastRowID());
    profile.Column(QStringLiteral("med_nombre"), physicianName);
    profile.Column(QStringLiteral("med_especialidad_sistema"), GeneralMedicineSpecialty);
    if (!database.InsertRecord(QStringLiteral("medico"), profile))
        return cancel(database, error);

    if (!database.SQLEndTransaction())
        return cancel(database, error);
    return true;
}

bool nameInUse(QelDatabase& database, const QString& user)
{
    std::optional<RecordSet> rows =
        database.SQLSelect(QStringLiteral("SELECT 1 FROM usuarios WHERE usuario = ? LIMIT 1"), {user});
    return rows && !rows->AfterLastRow();
}

} // namespace UserAccounts
