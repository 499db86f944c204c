#include "DatabaseTest.h"

#include "app/App.h"
#include "app/PasswordHash.h"
#include "app/SignIn.h"
#include "app/Variables.h"

#include <QDir>

QByteArray DatabaseTest::testKey()
{
    return QByteArray::fromBase64("dGVzdC1rZXktb2Ytc29s");
}

const CreationSchema::DefaultAccount& DatabaseTest::testAccount()
{
    // Hashing is slow on purpose: do it once for the whole run.
    static const CreationSchema::DefaultAccount account{QStringLiteral("admin"),
                                                        PasswordHash::make(QStringLiteral("admin"))};
    return account;
}

void DatabaseTest::SetUp()
{
    SolstraTest::SetUp();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    QString failure;
    ASSERT_TRUE(database().SQLite(dataFolder(), testKey(), &testAccount, &failure)) << failure.toStdString();
    app().Carpeta = dataFolder();
    app().Archivo = database().FilePath();
    app().x7 = testKey();
}

QelDatabase& DatabaseTest::database()
{
    return app().QelDB;
}

void DatabaseTest::TearDown()
{
    reader_.reset();
    database().Close();
    SolstraTest::TearDown();
}

void DatabaseTest::signIn()
{
    QString readFailure;
    const std::optional<SignedInUser> user =
        SignIn::check(database(), QStringLiteral("admin"), QStringLiteral("admin"), &readFailure);
    ASSERT_TRUE(user.has_value()) << readFailure.toStdString();
    Variables::MedicoID = user->MedicoID;
    Variables::Usuario = user->Usuario;
}

QString DatabaseTest::dataFolder() const
{
    return QDir(homePath()).filePath(QStringLiteral("Documents/Sanvora"));
}

QelDatabase& DatabaseTest::reader()
{
    if (!reader_) {
        reader_.emplace();
        QString failure;
        EXPECT_TRUE(reader_->SQLite(dataFolder(), testKey(), {}, &failure)) << failure.toStdString();
    }
    return *reader_;
}

void DatabaseTest::execute(const QString& sql, const QVariantList& values)
{
    EXPECT_TRUE(database().SQLExecute(sql, values)) << sql.toStdString() << ": " << database().ErrorMessage().toStdString();
}

QString DatabaseTest::scalar(const QString& sql, const QVariantList& values)
{
    std::optional<RecordSet> rows = database().SQLSelect(sql, values);
    EXPECT_TRUE(rows.has_value()) << sql.toStdString() << ": " << database().ErrorMessage().toStdString();
    if (!rows || rows->AfterLastRow())
        return {};
    return rows->Text(QStringLiteral("value"));
}
