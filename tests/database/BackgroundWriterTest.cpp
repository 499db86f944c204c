#include "DatabaseTest.h"

#include "BackgroundWork.h"

#include "database/BackgroundWriter.h"

#include <QHash>

#include <memory>
#include <optional>

namespace {

using Outcome = BackgroundWriter::Outcome;

// A table the writer stores pictures into, and how the application deletes one of its rows.
struct WrittenTable {
    const char* name;
    const char* table;
    const char* keyColumn;
    const char* pictureColumn;
    const char* textColumn;
    const char* newRow;                                  // with its key bound
    bool (QelDatabase::*deleteRow)(const QString& key); // the one the pages call
    const char* deletedBy;                               // another row whose deletion takes it along, if any
};

const WrittenTable Tables[] = {
    {"patient photo", "paciente", "paciente_ID", "foto", "nombre_foto", "INSERT INTO paciente (paciente_ID) VALUES (?)",
     &QelDatabase::EliminarPacientes, nullptr},
    {"imaging report", "imagenes", "img_ID", "img_foto1", "img1n", "INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion) VALUES (?, 1, 7, '2026-01-01')",
     &QelDatabase::EliminarImagenes, nullptr},
    {"imaging report of a deleted patient", "imagenes", "img_ID", "img_foto1", "img1n",
     "INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion) VALUES (?, 1, 7, '2026-01-01')", nullptr, "7"},
    {"gallery entry", "galeria_imagenes", "galeria_ID", "foto",
     "titulo_foto", "INSERT INTO galeria_imagenes (galeria_ID, categoria) VALUES (?, 'General')", &QelDatabase::EliminarGaleria, nullptr},
};

} // namespace

class BackgroundWriterTest : public DatabaseTest {
protected:
    BackgroundWriter& writer() { return *database().backgroundWriter(); }

    // The outcomes delivered so far, by ticket.
    std::optional<Outcome> outcome(quint64 ticket)
    {
        if (!m_listening) {
            QObject::connect(&writer(), &BackgroundWriter::written, &writer(),
                             [this](quint64 written, const BlobTarget&, Outcome result, const QString&) {
                                 m_outcomes.insert(written, result);
                             });
            m_listening = true;
        }
        writer().finish();
        return m_outcomes.contains(ticket) ? std::optional(m_outcomes.value(ticket)) : std::nullopt;
    }
    void listen() { outcome(0); }

    QString stored(const WrittenTable& table, const char* column)
    {
        return scalar(QStringLiteral("SELECT ifnull(%1, '') AS value FROM %2 WHERE %3 = 1")
                          .arg(QLatin1String(column), QLatin1String(table.table), QLatin1String(table.keyColumn)));
    }

private:
    QHash<quint64, Outcome> m_outcomes;
    bool m_listening = false;
};
BACKGROUND_WORK_SUITE(BackgroundWriterTest);

// Deleting a row ends what was given for it: neither a picture waiting in the writer nor one
// taken for it before the deletion (still decoding then) lands in the new row that takes its
// key, for every table the writer stores into and every way a row is deleted.
TEST_F(BackgroundWriterTest, WhatWasGivenForADeletedRowNeverReachesTheRowThatTakesItsKey)
{
    for (const WrittenTable& table : Tables) {
        SCOPED_TRACE(table.name);
        execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table.table)));
        execute(QStringLiteral("DELETE FROM paciente"));
        execute(QString::fromLatin1(table.newRow), {1});
        execute(QStringLiteral("INSERT OR IGNORE INTO paciente (paciente_ID) VALUES (7)"));
        listen();
        const BlobTarget picture{QLatin1String(table.table), QLatin1String(table.keyColumn), 1, QLatin1String(table.pictureColumn)};
        const BlobTarget row{picture.table, picture.keyColumn, 1, {}};
        const BackgroundWriter::Claim takenBeforeTheDelete = writer().claim();

        // The window's connection holds the write lock: what is given waits in the writer.
        ASSERT_TRUE(database().SQLBeginTransaction());
        execute(QStringLiteral("UPDATE paciente SET paciente_star = paciente_star"));
        const quint64 waitingPicture = writer().store(picture, QByteArray("foto del anterior"));
        const quint64 waitingText = writer().update(
            row, QStringLiteral("UPDATE %1 SET %2 = 'texto del anterior' WHERE %3 = 1")
                     .arg(picture.table, QLatin1String(table.textColumn), picture.keyColumn),
            {});
        const bool deleted = table.deleteRow ? (database().*table.deleteRow)(QStringLiteral("1"))
                                             : database().EliminarPacientes(QLatin1String(table.deletedBy));
        ASSERT_TRUE(deleted) << database().ErrorMessage().toStdString();
        ASSERT_TRUE(database().SQLEndTransaction());

        execute(QString::fromLatin1(table.newRow), {1});
        EXPECT_EQ(outcome(waitingPicture), Outcome::RowGone);
        EXPECT_EQ(outcome(waitingText), Outcome::RowGone);
        // Given once those are written: a later value for the column would replace one waiting.
        const quint64 takenLate = writer().store(picture, QByteArray("foto tardía"), {}, takenBeforeTheDelete);
        EXPECT_EQ(outcome(takenLate), Outcome::RowGone);
        EXPECT_EQ(stored(table, table.pictureColumn), QString()) << "another record's picture in the new row";
        EXPECT_EQ(stored(table, table.textColumn), QString()) << "another record's text in the new row";

        // What is given for the new row from now on is its own.
        const quint64 own = writer().store(picture, QByteArray("foto propia"));
        EXPECT_EQ(outcome(own), Outcome::Stored);
        EXPECT_EQ(stored(table, table.pictureColumn), QStringLiteral("foto propia"));
    }
}

// A row deleted by the writer itself: a save given before the delete is written before it; one
// given after gets nothing written, as does a row that never was.
TEST_F(BackgroundWriterTest, ASaveAndADeleteOfOneRowKeepTheirOrder)
{
    execute(QStringLiteral("INSERT INTO galeria_imagenes (galeria_ID, categoria) VALUES (1, 'General')"));
    listen();
    const BlobTarget row{QStringLiteral("galeria_imagenes"), QStringLiteral("galeria_ID"), 1, {}};
    const QString retitle = QStringLiteral("UPDATE galeria_imagenes SET titulo_foto = ? WHERE galeria_ID = 1");

    const quint64 saved = writer().update(row, retitle, {QStringLiteral("antes")});
    const quint64 removed = writer().remove(row, QStringLiteral("DELETE FROM galeria_imagenes WHERE galeria_ID = 1"), {});
    const quint64 savedAfter = writer().update(row, retitle, {QStringLiteral("después")});
    const quint64 nowhere = writer().store({row.table, row.keyColumn, 99, QStringLiteral("foto")}, QByteArray("foto"));

    EXPECT_EQ(outcome(saved), Outcome::Stored);
    EXPECT_EQ(outcome(removed), Outcome::Stored);
    EXPECT_EQ(outcome(savedAfter), Outcome::RowGone);
    EXPECT_EQ(outcome(nowhere), Outcome::RowGone);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM galeria_imagenes")), QStringLiteral("0"));
}

// Inserts of one series stand or fall in order: after the first refused, none later is written
// nor given a ticket; a failed statement says the engine's reason.
TEST_F(BackgroundWriterTest, ASeriesStopsAtItsFirstFailure)
{
    execute(QStringLiteral("CREATE TRIGGER refused BEFORE INSERT ON galeria_imagenes WHEN NEW.nombre_archivo = 'mala.jpg' "
                           "BEGIN SELECT RAISE(ABORT, 'no cabe'); END"));
    listen();
    const auto series = std::make_shared<BackgroundWriter::Series>();
    const BlobTarget into{QStringLiteral("galeria_imagenes"), QStringLiteral("galeria_ID"), 0, QStringLiteral("foto")};
    const auto named = [](const char* file) {
        return BackgroundWriter::Alongside{{QStringLiteral("galeria_ID"), QVariant()},
                                           {QStringLiteral("nombre_archivo"), QString::fromLatin1(file)}};
    };
    const quint64 first = writer().insert(into, QByteArray("uno"), named("buena.jpg"), series);
    const quint64 refused = writer().insert(into, QByteArray("dos"), named("mala.jpg"), series);
    const quint64 waitingBehind = writer().insert(into, QByteArray("tres"), named("otra.jpg"), series);

    EXPECT_EQ(outcome(first), Outcome::Stored);
    EXPECT_EQ(outcome(refused), Outcome::Failed);
    EXPECT_EQ(outcome(waitingBehind), std::nullopt);
    EXPECT_EQ(writer().insert(into, QByteArray("cuatro"), named("luego.jpg"), series), 0u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(nombre_archivo) AS value FROM galeria_imagenes")),
              QStringLiteral("buena.jpg"));
}

// Closing the file writes what still waits, though nobody is left to hear of it.
TEST_F(BackgroundWriterTest, ClosingTheFileWritesWhatWaits)
{
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID) VALUES (1)"));
    writer().store({QStringLiteral("paciente"), QStringLiteral("paciente_ID"), 1, QStringLiteral("foto")}, QByteArray(4 << 20, 'x'));
    database().Close();
    std::optional<RecordSet> stored =
        reader().SQLSelect(QStringLiteral("SELECT length(foto) AS value FROM paciente WHERE paciente_ID = 1"));
    ASSERT_TRUE(stored && !stored->AfterLastRow());
    EXPECT_EQ(stored->Integer(QStringLiteral("value")), 4 << 20);
}
