#include "DatabaseTest.h"

#include "app/App.h"
#include "app/SignIn.h"
#include "app/Variables.h"

#include <QDir>
#include <sodium.h>

QByteArray DatabaseTest::testKey()
{
    // A raw key, which the engine takes as it stands: a passphrase costs a key derivation at every
    // connection, and the tests open thousands. The practice's own key is a passphrase, which the
    // tests of start-up and of opening the file use.
    return QByteArrayLiteral("x'74657374206b6579206f6620736f6c73'");
}

namespace {

// An argon2id hash of "admin" at the least cost the hash allows. The application's own cost
// (a tenth of a second for each hash and each sign-in) is its tests' concern, not that of
// every test that signs in.
QString cheapHashOfAdmin()
{
    char stored[crypto_pwhash_STRBYTES];
    const QByteArray password("admin");
    if (sodium_init() < 0
        || crypto_pwhash_str_alg(stored, password.constData(), quint64(password.size()), crypto_pwhash_OPSLIMIT_MIN,
                                 crypto_pwhash_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2ID13)
            != 0)
        return {};
    return QString::fromLatin1(stored);
}

} // namespace

const CreationSchema::DefaultAccount& DatabaseTest::testAccount()
{
    static const CreationSchema::DefaultAccount account{QStringLiteral("admin"), cheapHashOfAdmin()};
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
