// Putting files into the attachment slots: by a drop on the canvas and through the insert button.
#include "AttachmentSlotsTest.h"

#include "EncodedPicture.h"

#include "app/Pictures.h"
#include "history/AttachmentSlots.h"
#include "history/HistoriaClinicaPage.h"
#include "mainwindow/Panel.h"
#include "notes/NotasPage.h"
#include "widgets/IconButton.h"

#include <QDir>
#include <QLineEdit>

namespace {

enum class Way { Drop, Insert };

} // namespace

// Whatever its length, a stored file comes back byte for byte, through either way and into
// either family; an empty file is refused.
TEST_F(AttachmentSlotsTest, FilesAreStoredWhole)
{
    const struct {
        const Slots* family;
        Way way;
        int slot;
        int size;
    } cases[] = {
        {&History, Way::Drop, 1, 1000},  {&History, Way::Drop, 4, 1001}, {&History, Way::Insert, 5, 2500},
        {&History, Way::Insert, 2, 1000}, {&Note, Way::Drop, 2, 2500},   {&Note, Way::Drop, 3, 1001},
        {&Note, Way::Insert, 1, 1000},    {&Note, Way::Insert, 5, 2500},
    };
    for (const Slots* family : {&History, &Note}) {
        open(*family);
        for (const auto& c : cases) {
            if (c.family != family)
                continue;
            const QByteArray bytes = jpegOfSize(c.size);
            const QString path = writeFile(QStringLiteral("foto%1.jpg").arg(c.size), bytes);
            if (c.way == Way::Drop)
                drop(*family, c.slot, {path});
            else
                insert(*family, c.slot, path);
            const QString doc = QStringLiteral("doc%1").arg(c.slot);
            EXPECT_EQ(stored(*family, doc).toByteArray(), bytes) << family->prefix << c.slot;
            EXPECT_EQ(stored(*family, doc + QLatin1Char('n')).toString(), QFileInfo(path).fileName());
            EXPECT_FALSE(canvas(*family, c.slot)->showsEmptySlot());
            EXPECT_EQ(canvas(*family, c.slot)->backdrop().size(), QSize(150, 150));
        }
    }
    // The other note keeps nothing of them.
    EXPECT_FALSE(stored(Note, QStringLiteral("doc2"), OlderNote).isValid());

    const QString empty = writeFile(QStringLiteral("vacio.jpg"), QByteArray());
    drop(Note, 4, {empty});
    insert(Note, 4, empty);
    EXPECT_FALSE(stored(Note, QStringLiteral("doc4")).isValid());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// The insert stores the name as the Windows code page holds it in the history and the file's
// own name in a note; the name field shows the converted name, a drop the file's own name.
TEST_F(AttachmentSlotsTest, NamesAsStoredAndShown)
{
    const struct {
        const char* file;
        const char* converted;
    } names[] = {
        {"informe.jpg", "informe.jpg"},
        {"niño ÁÉ € œ.jpg", "niño ÁÉ € œ.jpg"},
        {"Łódź.jpg", "_ód_.jpg"},
        {"日本.jpg", "__.jpg"},
        {"😀 sonrisa.jpg", "_ sonrisa.jpg"},
    };
    const QByteArray picture = jpegOfSize(1200);
    for (const Slots* family : {&History, &Note}) {
        open(*family);
        for (const auto& name : names) {
            const QString file = QString::fromUtf8(name.file);
            const QString converted = QString::fromUtf8(name.converted);
            const QString path = writeFile(file, picture);
            insert(*family, 1, path);
            EXPECT_EQ(nameField(*family, 1), converted) << name.file;
            EXPECT_EQ(stored(*family, QStringLiteral("doc1n")).toString(), family == &History ? converted : file)
                << family->prefix << name.file;
            drop(*family, 2, {path});
            EXPECT_EQ(nameField(*family, 2), file);
            EXPECT_EQ(stored(*family, QStringLiteral("doc2n")).toString(), file);
        }
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// Nothing that is not a picture or a document with a page gets into a slot, and the slot keeps
// what it held; of several dropped files only the first counts.
TEST_F(AttachmentSlotsTest, WhatIsNoPictureChangesNothing)
{
    const QByteArray kept = jpegOfSize(1500);
    const QString folder = homePath() + QStringLiteral("/carpeta.jpg");
    QDir().mkpath(folder);
    const QString bad[] = {
        folder,
        writeFile(QStringLiteral("texto.jpg"), QByteArray("no soy una imagen\n")),
        writeFile(QStringLiteral("cortado.jpg"), QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)),
        writeFile(QStringLiteral("roto.pdf"), QByteArray("%PDF-1.4\n1 0 obj << >> endobj\n%%EOF")),
        homePath() + QStringLiteral("/no existe.jpg"),
    };
    for (const Slots* family : {&History, &Note}) {
        storeSlot(*family, 3, kept, QStringLiteral("guardado.jpg"));
        open(*family);
        for (const QString& path : bad) {
            drop(*family, 3, {path});
            insert(*family, 3, path);
            EXPECT_EQ(stored(*family, QStringLiteral("doc3")).toByteArray(), kept) << path.toStdString();
            EXPECT_EQ(stored(*family, QStringLiteral("doc3n")).toString(), QStringLiteral("guardado.jpg"));
            EXPECT_EQ(nameField(*family, 3), QStringLiteral("guardado.jpg"));
            EXPECT_FALSE(canvas(*family, 3)->showsEmptySlot());
        }
        const QString first = writeFile(QStringLiteral("primero.pdf"), pdfDocument());
        const QString second = writeFile(QStringLiteral("segundo.jpg"), kept);
        drop(*family, 3, {first, second});
        EXPECT_EQ(stored(*family, QStringLiteral("doc3")).toByteArray(), readFile(first));
        EXPECT_EQ(stored(*family, QStringLiteral("doc3n")).toString(), QStringLiteral("primero.pdf"));
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// A phone's picture is taken; a small file declaring 30000 × 30000 pixels is refused as too large
// at either way in, as at every other entry, and one stored earlier shows as an empty slot
// instead of being decoded at every display.
TEST_F(AttachmentSlotsTest, ACameraPictureIsTakenAndAHugeOneRefusedAsTooLarge)
{
    const QString camera = writeFile(QStringLiteral("camara.jpg"), cameraJpeg());
    const QByteArray hugeBytes = jpegDeclaring(QSize(30000, 30000));
    const QString huge = writeFile(QStringLiteral("enorme.jpg"), hugeBytes);
    const QString tooLarge =
        QStringLiteral("La imagen enorme.jpg es demasiado grande y no se importó (se admiten hasta 200 megapíxeles).");
    for (const Slots* family : {&History, &Note}) {
        SCOPED_TRACE(family->prefix);
        storeSlot(*family, 2, hugeBytes, QStringLiteral("antigua.jpg"));
        open(*family);
        EXPECT_TRUE(canvas(*family, 2)->showsEmptySlot());

        const qsizetype earlier = scriptedDialogs().messages().size();
        drop(*family, 1, {camera});
        EXPECT_EQ(stored(*family, QStringLiteral("doc1")).toByteArray(), cameraJpeg());
        EXPECT_EQ(canvas(*family, 1)->backdrop().size(), QSize(150, 131));

        drop(*family, 1, {huge});
        insert(*family, 1, huge);
        EXPECT_EQ(scriptedDialogs().messages().mid(earlier), QStringList(2, tooLarge));
        EXPECT_EQ(stored(*family, QStringLiteral("doc1")).toByteArray(), cameraJpeg());
        EXPECT_EQ(stored(*family, QStringLiteral("doc1n")).toString(), QStringLiteral("camara.jpg"));
    }
}

// The view, export and delete buttons of a slot after each step: the history's follow what the
// slot shows, a note's drop leaves them, and clearing the page leaves them too.
TEST_F(AttachmentSlotsTest, ButtonsFollowTheSlot)
{
    const QString jpeg = writeFile(QStringLiteral("foto.jpg"), jpegOfSize(2000));
    const QString pdf = writeFile(QStringLiteral("informe.pdf"), pdfDocument());
    enum Step { Show, Insert, Delete, Drop, ShowAgain, Clear };
    const struct {
        Step step;
        bool history;
        bool note;
    } steps[] = {
        {Show, false, false}, {Insert, true, true},     {Delete, false, false},
        {Drop, true, false},  {ShowAgain, true, true},  {Clear, true, true},
    };
    for (const Slots* family : {&History, &Note}) {
        // Only the insert button shows before any record.
        for (int slot = 1; slot <= AttachmentSlots::Count; ++slot) {
            EXPECT_FALSE(button(*family, "docin", slot)->isHidden());
            EXPECT_FALSE(fileButtonsShown(*family, slot));
        }
        for (const auto& s : steps) {
            switch (s.step) {
            case Show:
            case ShowAgain:
                open(*family);
                break;
            case Insert:
                insert(*family, 2, pdf);
                break;
            case Delete:
                scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
                press(*family, "docdel", 2);
                break;
            case Drop:
                drop(*family, 2, {jpeg});
                break;
            case Clear:
                if (family == &History)
                    panel().historia().PacientesLimpiar();
                else
                    panel().notas().NotasLimpiar();
                break;
            }
            EXPECT_EQ(fileButtonsShown(*family, 2), family == &History ? s.history : s.note)
                << family->prefix << " step " << int(s.step);
            EXPECT_FALSE(button(*family, "docin", 2)->isHidden());
        }
        EXPECT_TRUE(canvas(*family, 2)->backdrop().isNull());
        EXPECT_EQ(nameField(*family, 2), QString());
        EXPECT_FALSE(fileButtonsShown(*family, 1));
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// Every action writes the record the page shows: a note stays addressed after the list lost
// its selection, and the history refuses while another patient is chosen in the list.
TEST_F(AttachmentSlotsTest, ActionsAddressTheRecordShown)
{
    const QString path = writeFile(QStringLiteral("estudio.jpg"), jpegOfSize(1800));
    open(Note);
    panel().notas().NotasGuardar(); // the list is filled again without a selection
    drop(Note, 1, {path});
    insert(Note, 2, path);
    EXPECT_EQ(stored(Note, QStringLiteral("doc1")).toByteArray(), readFile(path));
    EXPECT_EQ(stored(Note, QStringLiteral("doc2n")).toString(), QStringLiteral("estudio.jpg"));
    for (const char* column : {"doc1", "doc1n", "doc2", "doc2n"})
        EXPECT_FALSE(stored(Note, QLatin1String(column), OlderNote).isValid()) << column;

    // With no note shown the slots stay quiet and store nothing.
    panel().notas().NotasLimpiar();
    drop(Note, 3, {path});
    press(Note, "docin", 3); // no dialog opens
    EXPECT_TRUE(canvas(Note, 3)->backdrop().isNull());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());

    open(History);
    choosePatient(OtherPatient); // the history still shows patient 7
    drop(History, 1, {path});
    press(History, "docin", 1);
    press(History, "docdel", 1);
    const QString refusal = QStringLiteral("Antes de continuar, selecciona un paciente.");
    EXPECT_EQ(scriptedDialogs().messages(), QStringList(3, refusal));
    for (const qint64 patient : {Patient, OtherPatient})
        EXPECT_FALSE(stored(History, QStringLiteral("doc1"), patient).isValid()) << patient;
    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty());
}

// A write the database refuses keeps the slot's file and name, in the row and on the page.
TEST_F(AttachmentSlotsTest, FailedWritesKeepWhatWasStored)
{
    const QByteArray kept = jpegOfSize(1300);
    const QString path = writeFile(QStringLiteral("nuevo.pdf"), pdfDocument());
    for (const Slots* family : {&History, &Note}) {
        storeSlot(*family, 2, kept, QStringLiteral("anterior.jpg"));
        execute(QStringLiteral("CREATE TRIGGER guard_%1 BEFORE UPDATE OF doc2 ON %2 BEGIN SELECT RAISE(ABORT, 'bloqueado'); END")
                    .arg(QLatin1String(family->prefix), QLatin1String(family->table)));
        open(*family);
        const qsizetype earlier = scriptedDialogs().messages().size();
        const QPixmap shown = canvas(*family, 2)->backdrop();
        drop(*family, 2, {path});
        insert(*family, 2, path);
        scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
        press(*family, "docdel", 2);
        EXPECT_EQ(scriptedDialogs().messages().mid(earlier),
                  (QStringList{QStringLiteral("Error al escribir el documento."), QStringLiteral("Error: bloqueado"),
                               QStringLiteral("Error: bloqueado")}));
        EXPECT_EQ(stored(*family, QStringLiteral("doc2")).toByteArray(), kept) << family->prefix;
        EXPECT_EQ(stored(*family, QStringLiteral("doc2n")).toString(), QStringLiteral("anterior.jpg"));
        EXPECT_EQ(canvas(*family, 2)->backdrop().cacheKey(), shown.cacheKey());
        EXPECT_EQ(nameField(*family, 2), QStringLiteral("anterior.jpg"));
        EXPECT_TRUE(fileButtonsShown(*family, 2));
        execute(QStringLiteral("DROP TRIGGER guard_%1").arg(QLatin1String(family->prefix)));
    }
}
