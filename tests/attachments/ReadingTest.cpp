// Getting stored files out of the attachment slots (view, export) and emptying a slot.
#include "AttachmentSlotsTest.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "history/AttachmentSlots.h"
#include "history/HistoriaClinicaPage.h"
#include "patients/PacientesPage.h"
#include "mainwindow/Panel.h"
#include "notes/NotasPage.h"
#include "platform/Folders.h"
#include "widgets/IconButton.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

// A viewed copy goes into the private temporary folder under the last part of the slot's name,
// with the extension of what it holds, readable by the user alone; it is then opened.
TEST_F(AttachmentSlotsTest, ViewedCopiesAndTheirNames)
{
    const QByteArray pdf("%PDF-1.4\nan opaque document\n%%EOF\n");
    const QByteArray jpeg = jpegOfSize(1001);
    const struct {
        const char* name;
        const QByteArray* bytes;
        const char* copy;
    } cases[] = {
        {"informe.pdf", &pdf, "informe.pdf"},
        {"informe", &pdf, "informe.pdf"},
        {"foto.JPG", &jpeg, "foto.JPG"},
        {"foto.jpeg", &jpeg, "foto.jpeg"},
        {"foto.pdf", &jpeg, "foto.pdf.jpg"},
        {"../../etc/passwd", &pdf, "passwd.pdf"},
        {"C:\\Datos\\rx.jpg", &jpeg, "rx.jpg"},
        {"", &pdf, "documento.pdf"},
        {"..", &jpeg, "documento.jpg"},
        {"../../../.bashrc", &jpeg, "bashrc.jpg"},
        {"lanzador\n.desktop", &jpeg, "lanzador_.desktop.jpg"},
    };
    const QString folder = platform::folders().privateTemporary();
    ASSERT_FALSE(folder.isEmpty());
    for (const Slots* family : {&History, &Note}) {
        for (const auto& c : cases) {
            storeSlot(*family, 4, *c.bytes, QString::fromUtf8(c.name));
            open(*family);
            press(*family, "docview", 4);
            const QString expected = QDir(folder).filePath(QString::fromUtf8(c.copy));
            ASSERT_FALSE(desktop().openedFiles().isEmpty());
            EXPECT_EQ(desktop().openedFiles().last(), expected) << family->prefix << " " << c.name;
            EXPECT_EQ(readFile(expected), *c.bytes);
            // Read and write for the owner, nothing for the group or others.
            EXPECT_EQ(QFileInfo(expected).permissions() & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    // A name longer than a file system takes is shortened before its suffix, a mark that would
    // show the name's end reversed or break its line is replaced, and what is invisible goes.
    const struct {
        QString name;
        QString copy;
    } awkward[] = {
        {QString(300, QLatin1Char('a')) + QStringLiteral(".pdf"), QString(251, QLatin1Char('a')) + QStringLiteral(".pdf")},
        {QStringLiteral("radiografia\u202Efdp.pdf"), QStringLiteral("radiografia_fdp.pdf")},
        {QStringLiteral("\uFEFFinforme\u061C\u2028final\u200B.pdf"), QStringLiteral("informe__final.pdf")},
    };
    for (const auto& c : awkward) {
        storeSlot(History, 4, pdf, c.name);
        open(History);
        press(History, "docview", 4);
        ASSERT_FALSE(desktop().openedFiles().isEmpty());
        EXPECT_EQ(desktop().openedFiles().last(), QDir(folder).filePath(c.copy));
        EXPECT_EQ(readFile(QDir(folder).filePath(c.copy)), pdf);
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());

    // A second view replaces the copy whole.
    storeSlot(Note, 4, QByteArray("%PDF-1.4"), QStringLiteral("informe.pdf"));
    open(Note);
    press(Note, "docview", 4);
    EXPECT_EQ(readFile(QDir(folder).filePath(QStringLiteral("informe.pdf"))), QByteArray("%PDF-1.4"));
}

// What is not there, or is no document, is not handed to the desktop.
TEST_F(AttachmentSlotsTest, ViewingNothingOpensNothing)
{
    const QString noDocument = QStringLiteral("Este registro no tiene documentos.");
    const QString notOpened = QStringLiteral("Error al abrir el documento.");
    const struct {
        QVariant bytes;
        QString message;
    } cases[] = {
        {QVariant(), noDocument},
        {QVariant(QByteArray()), notOpened},
        {QVariant(QStringLiteral("solo texto")), notOpened},
        {QVariant(QByteArray("#!/bin/sh\nrm -rf ~\n")), notOpened},
    };
    for (const Slots* family : {&History, &Note}) {
        for (const auto& c : cases) {
            storeSlot(*family, 5, c.bytes, QStringLiteral("lanzador.desktop"));
            open(*family);
            const qsizetype earlier = scriptedDialogs().messages().size();
            press(*family, "docview", 5);
            EXPECT_EQ(scriptedDialogs().messages().mid(earlier), QStringList{c.message}) << family->prefix;
        }
    }
    // With no note shown the view addresses no row.
    storeSlot(Note, 5, QByteArray("%PDF-1.4"), QStringLiteral("a.pdf"));
    open(Note);
    panel().notas().NotasLimpiar();
    press(Note, "docview", 5);
    EXPECT_EQ(scriptedDialogs().messages().last(), noDocument);
    EXPECT_TRUE(desktop().openedFiles().isEmpty());
}

// A copy written that no application opens is told apart from one that could not be made.
TEST_F(AttachmentSlotsTest, ACopyNoApplicationOpensIsSaidToBeSo)
{
    storeSlot(History, 5, QByteArray("%PDF-1.4"), QStringLiteral("a.pdf"));
    open(History);
    desktop().setResult(false);
    press(History, "docview", 5);
    EXPECT_EQ(scriptedDialogs().messages(), QStringList(QStringLiteral("Ninguna aplicación pudo abrir el documento.")));
    EXPECT_EQ(readFile(QDir(platform::folders().privateTemporary()).filePath(QStringLiteral("a.pdf"))), QByteArray("%PDF-1.4"));
}

// Export writes the stored bytes exactly to the chosen file, replacing it whole; a cell without
// a value writes nothing, an empty one an empty file, and a failed write leaves no file.
TEST_F(AttachmentSlotsTest, ExportWritesTheStoredFile)
{
    const QByteArray content = jpegOfSize(2500);
    const QString target = homePath() + QStringLiteral("/copia.jpg");
    for (const Slots* family : {&History, &Note}) {
        storeSlot(*family, 2, content, QStringLiteral("../rx torax.jpg"));
        storeSlot(*family, 3, QByteArray(), QString());
        open(*family);
        writeFile(QStringLiteral("x"), QByteArray()); // makes sure the home's folders exist
        QFile older(target);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write(QByteArray(5000, 'x'));
        older.close();

        scriptedDialogs().expectSaveFile(target);
        press(*family, "docexp", 2);
        EXPECT_EQ(scriptedDialogs().fileChoices().last().suggestedName, QStringLiteral("rx torax.jpg"));
        EXPECT_EQ(readFile(target), content) << family->prefix;

        scriptedDialogs().expectSaveFile(target);
        press(*family, "docexp", 3);
        EXPECT_TRUE(QFileInfo::exists(target));
        EXPECT_EQ(QFileInfo(target).size(), 0);

        const QString never = homePath() + QStringLiteral("/nunca.jpg");
        scriptedDialogs().expectSaveFile(never);
        press(*family, "docexp", 1);
        EXPECT_FALSE(QFileInfo::exists(never));
        EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Este registro no tiene documentos."));

        scriptedDialogs().expectSaveFile(QString()); // cancelled
        press(*family, "docexp", 2);

        // A folder the file cannot be written into.
        const QString unwritable = homePath() + QStringLiteral("/no existe/copia.jpg");
        const qsizetype earlier = scriptedDialogs().messages().size();
        scriptedDialogs().expectSaveFile(unwritable);
        press(*family, "docexp", 2);
        ASSERT_EQ(scriptedDialogs().messages().size(), earlier + 1);
        EXPECT_TRUE(scriptedDialogs().messages().last().startsWith(QStringLiteral("Error: ")));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(unwritable).path()));
    }
}

// The history's export buttons are usable only while the patient sheet is.
TEST_F(AttachmentSlotsTest, HistoryExportsFollowThePatientSheet)
{
    storeSlot(History, 1, jpegOfSize(1200), QStringLiteral("a.jpg"));
    EXPECT_FALSE(button(History, "docexp", 1)->isEnabled());
    open(History);
    for (int slot = 1; slot <= AttachmentSlots::Count; ++slot) {
        EXPECT_TRUE(button(History, "docexp", slot)->isEnabled());
        EXPECT_TRUE(button(History, "docview", slot)->isEnabled());
    }
    panel().pacientes().PacientesActivar(false);
    press(History, "docexp", 1); // ignored: no dialog opens
    EXPECT_FALSE(button(History, "docexp", 1)->isEnabled());
    EXPECT_TRUE(button(History, "docdel", 1)->isEnabled());
    EXPECT_TRUE(button(History, "docin", 1)->isEnabled());
}

// Deleting empties both cells to the empty text once the user confirms; the slot shows the
// placeholder itself and keeps the old name until the record is shown again.
TEST_F(AttachmentSlotsTest, DeleteEmptiesTheSlotOnceConfirmed)
{
    const QByteArray content = jpegOfSize(1400);
    for (const Slots* family : {&History, &Note}) {
        for (int slot : {1, 3})
            storeSlot(*family, slot, content, QStringLiteral("placa.jpg"));
        open(*family);

        scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Cancel);
        press(*family, "docdel", 3);
        EXPECT_EQ(stored(*family, QStringLiteral("doc3")).toByteArray(), content);
        EXPECT_TRUE(fileButtonsShown(*family, 3));
        EXPECT_FALSE(canvas(*family, 3)->showsEmptySlot());

        scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
        press(*family, "docdel", 3);
        const platform::Dialogs::Confirmation& asked = scriptedDialogs().confirmations().last();
        EXPECT_EQ(asked.message, QStringLiteral("¿Deseas eliminar el documento seleccionado?"));
        EXPECT_EQ(asked.explanation, QStringLiteral("El documento se eliminara permanentemente."));
        EXPECT_EQ(asked.actionCaption, QStringLiteral("Eliminar"));
        EXPECT_EQ(asked.cancelCaption, QStringLiteral("Cancelar"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(doc3) || ',' || typeof(doc3n) || ',' || length(doc3) AS value FROM %1 "
                                        "WHERE rowid = %2")
                             .arg(QLatin1String(family->table))
                             .arg(family->row)),
                  QStringLiteral("text,text,0"));
        EXPECT_EQ(stored(*family, QStringLiteral("doc1")).toByteArray(), content);
        EXPECT_EQ(canvas(*family, 3)->backdrop().cacheKey(), Pictures::soltar2().cacheKey());
        EXPECT_FALSE(fileButtonsShown(*family, 3));
        EXPECT_EQ(nameField(*family, 3), QStringLiteral("placa.jpg"));
        EXPECT_TRUE(fileButtonsShown(*family, 1));
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// Only the history's first delete button takes the focus from the page, even when it refuses.
TEST_F(AttachmentSlotsTest, FirstHistoryDeleteClearsTheFocus)
{
    const struct {
        const Slots* family;
        int slot;
        bool clears;
    } cases[] = {{&History, 1, true}, {&History, 2, false}, {&Note, 1, false}};
    for (const auto& c : cases) {
        open(*c.family);
        panel().activateWindow();
        auto* typed = panel().findChild<QLineEdit*>(QStringLiteral("pnombres"));
        // The page now has no record to write to.
        if (c.family == &History)
            choosePatient(OtherPatient);
        else
            panel().notas().NotasLimpiar();
        typed->setEnabled(true);
        typed->setFocus();
        ASSERT_EQ(panel().focusWidget(), typed);
        press(*c.family, "docdel", c.slot);
        EXPECT_EQ(panel().focusWidget() == typed, !c.clears) << c.family->prefix << c.slot;
    }
    EXPECT_TRUE(scriptedDialogs().confirmations().isEmpty());
}

// Clearing the history blanks its slots in every specialty but paediatrics and the custom record.
TEST_F(AttachmentSlotsTest, ClearingTheHistoryBySpecialty)
{
    storeSlot(History, 1, jpegOfSize(1200), QStringLiteral("a.jpg"));
    for (const int specialty : {1, 2, 3, 4, 5, 6}) {
        app().Especialidad = 1;
        open(History);
        app().Especialidad = specialty;
        panel().historia().PacientesLimpiar();
        const bool blanked = specialty != 3 && specialty != 6;
        EXPECT_EQ(canvas(History, 1)->backdrop().isNull(), blanked) << specialty;
        EXPECT_EQ(nameField(History, 1).isEmpty(), blanked) << specialty;
        EXPECT_TRUE(fileButtonsShown(History, 1));
    }
}

TEST_F(AttachmentSlotsTest, NoteCaptionsUseTheCaptionFace)
{
    for (const char* name : {"Label39", "Label65", "Label24", "Label82"}) {
        const QFont font = find<QLabel>(QLatin1String(name))->font();
        EXPECT_TRUE(font.family().startsWith(QStringLiteral("Yanone Kaffeesatz"))) << name;
        EXPECT_EQ(font.pixelSize(), 18) << name;
    }
    EXPECT_EQ(find<QLabel>(QStringLiteral("Label82"))->text(), QStringLiteral("Documentos adjuntos en PDF."));
}
