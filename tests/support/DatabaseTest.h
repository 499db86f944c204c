#pragma once

#include "SolstraTest.h"

#include "database/QelDatabase.h"

// SolstraTest plus a fresh practice database in the data folder under Documents, created with
// the test key and the default account ("admin" / "admin"), open as the application's database.
class DatabaseTest : public SolstraTest {
public:
    static QByteArray testKey();
    static const CreationSchema::DefaultAccount& testAccount();

protected:
    void SetUp() override;
    void TearDown() override;

    QString dataFolder() const;
    QelDatabase& database();

    // Signs the default account in, as the sign-in window does.
    void signIn();

    // A second, independent connection to the same file, for checking what was stored.
    QelDatabase& reader();

    // Runs a statement that must succeed, failing the test with the engine's message if not.
    void execute(const QString& sql, const QVariantList& values = {});
    // The column "value" of the first row as text; empty when there is no row.
    QString scalar(const QString& sql, const QVariantList& values = {});

private:
    std::optional<QelDatabase> reader_;
};
