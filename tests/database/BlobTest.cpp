/*
 * Checks storing and reading binary values of single table cells, through the piecewise BlobWriter
 * and BlobReader handles and through BlobFile::store(), which loads a file from disk. The fixture
 * provides a patient with an old photo and a note without documents, and failed writes are judged
 * by whether that old photo is still there. A write counts only after its handle received exactly
 * the announced number of bytes and was closed.
 */
#include "DatabaseTest.h"

#include "database/BlobFile.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray pattern(int size)
{
    // The bytes start uninitialized because the loop sets each one. The factor 7 is odd, so 256
    // positions in a row cover all 256 byte values; the first NUL is at i = 219, since 219 * 7 + 3
    // = 1536 = 6 * 256.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + 3) % 256); // NUL bytes and invalid UTF-8 included
    return bytes;
}

} // namespace

class BlobTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        execute(QStringLiteral("INSERT INTO paciente (paciente_ID, foto) VALUES (4, ?)"), {QByteArray("old photo")});
        // The note names no document column, so doc1 and doc2 start as NULL.
        execute(QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) VALUES (9, 1, 4, 'd')"));
    }

    QByteArray storedPhoto()
    {
        // Reads the photo through the patient query instead of a blob handle. A missing row gives
        // an empty array, which cannot be mistaken for "old photo".
        std::optional<RecordSet> row = reader().IDPacientes(QStringLiteral("4"));
        return row ? row->Bytes(QStringLiteral("foto")) : QByteArray();
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(homePath()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(BlobTest, ValuesRoundTripInPiecesOfAThousandBytes)
{
    // The sizes cover an empty value, a single byte, exactly one full piece, and two pieces with a
    // remainder.
    for (int size : {0, 1, 1000, 2500}) {
        const QByteArray bytes = pattern(size);
        ASSERT_TRUE(database().WriteBlob(QStringLiteral("ne"), QStringLiteral("doc1"), 9, bytes)) << size;

        // Opening must work for size 0 too: an empty blob is a value, unlike NULL. The local name
        // hides the fixture's reader().
        std::unique_ptr<BlobReader> reader = database().OpenBlob(QStringLiteral("ne"), QStringLiteral("doc1"), 9);
        ASSERT_TRUE(reader) << size;
        QList<int> pieces;
        QByteArray read;
        while (!reader->EndOfData()) {
            const QByteArray piece = reader->Read(QelDatabase::BlobPieceSize);
            pieces << int(piece.size());
            read += piece;
        }
        EXPECT_FALSE(reader->ReadError());
        EXPECT_EQ(read, bytes) << size;
        if (size == 2500) {
            EXPECT_EQ(pieces, (QList<int>{1000, 1000, 500}));
        }
        EXPECT_EQ(database().ReadBlob(QStringLiteral("ne"), QStringLiteral("doc1"), 9), std::optional<QByteArray>(bytes));
        // An empty value must also be stored as a blob and not turn into NULL or text.
        EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(doc1) AS value FROM ne")), QStringLiteral("blob"));
    }
}

TEST_F(BlobTest, AFailedWriteKeepsTheOldValue)
{
    { // fewer bytes than announced
        std::unique_ptr<BlobWriter> writer = database().CreateBlob(QStringLiteral("paciente"), QStringLiteral("foto"), 4, 10);
        ASSERT_TRUE(writer);
        // Five of ten bytes are no error yet, as more could follow; the shortfall shows only when
        // Close() is called.
        writer->Write("12345");
        EXPECT_FALSE(writer->WriteError());
        EXPECT_FALSE(writer->Close());
    }
    EXPECT_EQ(storedPhoto(), QByteArray("old photo"));

    { // more bytes than announced
        std::unique_ptr<BlobWriter> writer = database().CreateBlob(QStringLiteral("paciente"), QStringLiteral("foto"), 4, 3);
        ASSERT_TRUE(writer);
        // Eight bytes against the three announced are refused at once by Write(), and Close() then
        // fails too.
        writer->Write("too long");
        EXPECT_TRUE(writer->WriteError());
        EXPECT_FALSE(writer->Close());
    }
    EXPECT_EQ(storedPhoto(), QByteArray("old photo"));

    { // abandoned without closing
        std::unique_ptr<BlobWriter> writer = database().CreateBlob(QStringLiteral("paciente"), QStringLiteral("foto"), 4, 3);
        ASSERT_TRUE(writer);
        // All three announced bytes arrive here, so it is the missing Close() alone that discards
        // them.
        writer->Write("new");
    }
    EXPECT_EQ(storedPhoto(), QByteArray("old photo"));

    // Inside the caller's transaction the failed write is undone alone.
    ASSERT_TRUE(database().SQLBeginTransaction());
    execute(QStringLiteral("UPDATE paciente SET nombre_foto = 'kept.jpg' WHERE paciente_ID = 4"));
    // The writer is a temporary and is destroyed at the end of this statement, so its incomplete
    // write is undone before the transaction ends, while the update before it stays.
    database().CreateBlob(QStringLiteral("paciente"), QStringLiteral("foto"), 4, 5)->Write("ab");
    ASSERT_TRUE(database().SQLEndTransaction());
    EXPECT_EQ(storedPhoto(), QByteArray("old photo"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT nombre_foto AS value FROM paciente")), QStringLiteral("kept.jpg"));
}

TEST_F(BlobTest, MissingRowsAndValuesGiveNoHandle)
{
    EXPECT_FALSE(database().CreateBlob(QStringLiteral("paciente"), QStringLiteral("foto"), 99, 3));
    // A column name carrying SQL must give no handle; the last check of this test reads the table
    // again to show it still exists.
    EXPECT_FALSE(database().CreateBlob(QStringLiteral("paciente"), QStringLiteral("foto; DROP TABLE paciente"), 4, 3));
    EXPECT_FALSE(database().OpenBlob(QStringLiteral("paciente"), QStringLiteral("foto"), 99));
    EXPECT_FALSE(database().OpenBlob(QStringLiteral("ne"), QStringLiteral("doc2"), 9)) << "a NULL value has no data";
    EXPECT_FALSE(database().ReadBlob(QStringLiteral("ne"), QStringLiteral("doc2"), 9).has_value());
    EXPECT_EQ(storedPhoto(), QByteArray("old photo"));
}

TEST_F(BlobTest, StoringAFileReadsItWholeFirst)
{
    // 2500 bytes need more than one piece, so a store that kept only the first would be noticed.
    const QByteArray picture = pattern(2500);
    QString error;
    EXPECT_TRUE(BlobFile::store(database(), QStringLiteral("paciente"), QStringLiteral("foto"), 4,
                                writeFile(QStringLiteral("foto.jpg"), picture), &error));
    EXPECT_EQ(storedPhoto(), picture);

    struct Case {
        const char* name;
        QString path;
        QString messageStart;
    };
    const Case cases[] = {
        {"empty file", writeFile(QStringLiteral("empty.jpg"), {}), QStringLiteral("El archivo empty.jpg está vacío; elige otro.")},
        {"missing file", QDir(homePath()).filePath(QStringLiteral("gone.jpg")), QStringLiteral("No se puede leer el archivo gone.jpg")},
        {"a folder", homePath(), QStringLiteral("No se puede leer el archivo ")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(BlobFile::store(database(), QStringLiteral("paciente"), QStringLiteral("foto"), 4, c.path, &error)) << c.name;
        // Only the start is compared because the unreadable-file messages may go on with a reason.
        EXPECT_TRUE(error.startsWith(c.messageStart)) << c.name << ": " << error.toStdString();
        // The picture stored above must outlive each failed attempt, the empty file included.
        EXPECT_EQ(storedPhoto(), picture) << c.name;
    }
}
