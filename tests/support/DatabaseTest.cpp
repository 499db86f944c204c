#include "DatabaseTest.h"

#include "app/PasswordHash.h"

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
    ASSERT_TRUE(database_.SQLite(dataFolder(), testKey(), &testAccount, &failure)) << failure.toStdString();
}

void DatabaseTest::TearDown()
{
    reader_.reset();
    database_.Close();
    SolstraTest::TearDown();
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
    EXPECT_TRUE(database_.SQLExecute(sql, values)) << sql.toStdString() << ": " << database_.ErrorMessage().toStdString();
}

QString DatabaseTest::scalar(const QString& sql, const QVariantList& values)
{
    std::optional<RecordSet> rows = database_.SQLSelect(sql, values);
    EXPECT_TRUE(rows.has_value()) << sql.toStdString() << ": " << database_.ErrorMessage().toStdString();
    if (!rows || rows->AfterLastRow())
        return {};
    return rows->Text(QStringLiteral("value"));
}
