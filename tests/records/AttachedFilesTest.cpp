/*
 * Drives the attached files screen through its own buttons, with scripted answers for the dialogs,
 * and checks what reaches the archivos table, the Desktop and the videos folder. Photos and PDFs
 * travel as zlib streams inside the row, so the tests inflate them with plain zlib and compare
 * them with the source bytes. Videos are copied to a folder, and the row holds the name of the
 * copy, which links the row's deletion to the file's. A dialog answer has to be scripted before
 * the press that asks for it, and rows inserted straight into the table show up once the kind's
 * label is pressed again. The last test skips the screen and exports rows by their ID.
 */
#include "RecordsTest.h"

#include "EncodedPicture.h"
#include "EnglishSystem.h"
#include "app/Variables.h"
#include "platform/Folders.h"
#include "records/AttachedFiles.h"
#include "records/AttachedFilesBlock.h"
#include "records/Zlib.h"
#include "widgets/RecordList.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPdfWriter>
#include <QBuffer>
#include <QPainter>

#include <zlib.h>

namespace {

// Returns the path it was given, so the call can stand inside another one. WriteOnly replaces a
// file already there, and the destructor closes the file before the caller hands the path on.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray onePagePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("Laboratorio"));
    // Ending the painter completes the PDF in the buffer. Without it the bytes would be returned
    // while the document still lacks its closing part.
    painter.end();
    return bytes;
}

// What plain zlib makes of a stored stream, with no framing of the application's own.
QByteArray plainInflate(const QByteArray& stream, uLongf size)
{
    // The size is the room offered to zlib on the way in and the length written on the way out.
    // Content longer than that room makes uncompress return an error, so a caller passing the
    // exact expected length also learns of surplus bytes.
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(stream.constData()),
                         static_cast<uLong>(stream.size())),
              Z_OK);
    // uncompress has replaced the size by the real length, so this drops the unused tail when the
    // caller gave a generous ceiling.
    out.resize(static_cast<qsizetype>(size));
    return out;
}

} // namespace

// files() dereferences the container's block without a check, so a test opens it with openFiles()
// or pressMenu(5) before the first use. Both files() and list() look their widget up on each call
// and keep no reference between steps.
class AttachedFilesTest : public RecordsTest {
protected:
    AttachedFilesBlock& files() { return *container().attachedFiles(); }
    RecordList& list() { return *files().findChild<RecordList*>(QStringLiteral("ListBoxArchivos")); }
    // The record has to be open before the menu is pressed. Pressing menu 5 with the patient
    // cleared is a case of its own, tested by its refusal message.
    void openFiles()
    {
        openRecord();
        pressMenu(5);
    }
    // Puts a source file in the test's home folder and returns its full path, ready to be scripted
    // as the answer of the open dialog.
    QString source(const QString& name, const QByteArray& bytes) { return writeFile(QDir(homePath()).filePath(name), bytes); }
    // Spelled out here and not asked of the application, so a change of the folder's place makes
    // the video tests fail.
    QString videos() const { return QDir(homePath()).filePath(QStringLiteral("Documents/SanvoraVideos")); }
};

// Each pass goes through a whole life: import, list, stored row, preview, export and deletion. The
// deletion at its end is what lets the next pass expect exactly one row in the list.
TEST_F(AttachedFilesTest, PhotosAndPdfsAreStoredCompressedWithAThumbnailAndExportedUnderAFreeName)
{
    const EnglishSystem englishSystem; // the list's dates stay Spanish
    openFiles();
    // The photo is larger than the 400 pixel limit checked below for thumbnails, and the PNG is
    // smaller, so both sides of the limit are covered.
    const QByteArray photo = encodedPicture(1200, 600, "JPEG");
    const QByteArray png = encodedPicture(300, 200, "PNG");
    const QByteArray pdf = onePagePdf();
    struct Case {
        const char* kindBox;
        QString file;
        QByteArray bytes;
        const char* exported;
    };
    // The PDF's source has no suffix. The list shows it as plain "informe", and the export has to
    // add ".pdf" from the kind; the pictures keep the suffix they came with.
    const Case cases[] = {
        {"LabelPDF", source(QStringLiteral("informe"), pdf), pdf, "informe.pdf"},
        {"LabelFotos", source(QStringLiteral("foto.jpeg"), photo), photo, "foto.jpeg"},
        {"LabelFotos", source(QStringLiteral("eco2.png"), png), png, "eco2.png"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.kindBox);
        // The label picks the kind under which the next import is filed, so it comes before the
        // import button.
        press(&files(), QLatin1String(item.kindBox));
        scriptedDialogs().expectOpenFile(item.file);
        press(&files(), QStringLiteral("imgdocin1"));
        ASSERT_EQ(list().rowCount(), 1);
        EXPECT_EQ(list().selectedRow(), 0);
        EXPECT_EQ(list().cellText(0, 2), QFileInfo(item.file).fileName());
        EXPECT_EQ(list().cellText(0, 3), QStringLiteral("15 mar 2026"));

        // Reads the row back through a separate query, newest ID first, so the checks see what was
        // stored and not what the screen holds.
        std::optional<RecordSet> row = reader().SQLSelect(QStringLiteral("SELECT * FROM archivos ORDER BY ID DESC"));
        ASSERT_TRUE(row && !row->AfterLastRow());
        EXPECT_EQ(row->Text(QStringLiteral("creacion")), QStringLiteral("2026-03-15"));
        // A file attached from this screen leaves modulo NULL.
        EXPECT_TRUE(row->IsNull(QStringLiteral("modulo")));
        // The room given is the exact length of the source, so a stored stream that inflates to
        // more bytes fails in zlib and one with fewer fails in the comparison.
        EXPECT_EQ(plainInflate(row->Bytes(QStringLiteral("archivo")), uLongf(item.bytes.size())), item.bytes);
        // The thumbnail's inflated length isn't known beforehand; four million bytes is a ceiling,
        // trimmed to the real length by plainInflate().
        const QImage thumbnail = QImage::fromData(plainInflate(row->Bytes(QStringLiteral("miniatura")), 4'000'000), "JPEG");
        EXPECT_FALSE(thumbnail.isNull());
        EXPECT_LE(std::max(thumbnail.width(), thumbnail.height()), 400);
        row->Close();
        // The preview is fitted into 383 by 369 with its proportions kept. A thumbnail of 400 by
        // 200 would be bound by the width and come out 383 by 191.
        EXPECT_EQ(files().findChild<QLabel*>(QStringLiteral("Canvas1"))->pixmap().size(),
                  thumbnail.size().scaled(QSize(383, 369), Qt::KeepAspectRatio));

        // A file of that name already on the Desktop is kept; the export takes the next free name.
        const QString desktopFolder = platform::folders().desktop();
        // The export needs the folder, and the file planted next needs it too.
        QDir().mkpath(desktopFolder);
        writeFile(QDir(desktopFolder).filePath(QLatin1String(item.exported)), "older");
        press(&files(), QStringLiteral("imgdocexp1"));
        ASSERT_FALSE(desktop().openedFiles().isEmpty());
        // The record of opened files grows with each pass, so this pass's export is the last
        // entry.
        const QString written = desktop().openedFiles().last();
        // The name must differ from the one already taken while the suffix stays the same:
        // whatever makes the name free goes before the suffix, so the file keeps its type.
        EXPECT_NE(QFileInfo(written).fileName(), QLatin1String(item.exported));
        EXPECT_EQ(QFileInfo(written).suffix(), QFileInfo(QLatin1String(item.exported)).suffix());
        QFile copy(written);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), item.bytes);

        // The confirmation is answered with the action itself; the default answer is checked
        // separately afterwards, from what the dialog was asked to show.
        scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
        press(&files(), QStringLiteral("imgdocdel1"));
        const platform::Dialogs::Confirmation& asked = scriptedDialogs().confirmations().last();
        EXPECT_EQ(asked.message, QStringLiteral("¿Deseas eliminar el archivo seleccionado?"));
        EXPECT_EQ(asked.explanation, QStringLiteral("El archivo se eliminara permanentemente."));
        EXPECT_EQ(asked.defaultAnswer, platform::Dialogs::Answer::Cancel) << "Return never deletes";
        // The list has to drop the row at once, without the label being pressed again.
        EXPECT_EQ(list().rowCount(), 0);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS value FROM archivos")), QStringLiteral("0"));
}

// Goes through the refusals one after another. Messages pile up during the test, so each check
// looks at the last one, and the row count shows that no refused import left half a row behind.
TEST_F(AttachedFilesTest, RefusesWhatCannotBeStoredWhole)
{
    // With no patient there is no owner for the file, so the import button must stop with a
    // message; no open dialog is scripted for this press.
    Variables::mCurrentPacienteID.clear();
    pressMenu(5);
    press(&files(), QStringLiteral("imgdocin1"));
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Antes de continuar, selecciona un paciente."));

    openFiles();
    // The text starts like a PDF but holds no page, so looking at the first bytes isn't enough to
    // accept it. The message has to name the file.
    scriptedDialogs().expectOpenFile(source(QStringLiteral("roto.pdf"), "%PDF-1.4 nothing here"));
    press(&files(), QStringLiteral("imgdocin1"));
    EXPECT_TRUE(scriptedDialogs().messages().last().contains(QStringLiteral("roto.pdf")));
    // This path is never written, so the import meets a file it cannot open.
    scriptedDialogs().expectOpenFile(QDir(homePath()).filePath(QStringLiteral("missing.pdf")));
    press(&files(), QStringLiteral("imgdocin1"));
    EXPECT_TRUE(scriptedDialogs().messages().last().contains(QStringLiteral("missing.pdf")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS value FROM archivos")), QStringLiteral("0"));

    // A corrupt stream or an empty thumbnail shows no preview and exports nothing.
    execute(QStringLiteral("INSERT INTO archivos (paciente_ID, tipo, nombre, archivo, miniatura, creacion) "
                           "VALUES (7, '1', 'x.pdf', ?, ?, '2026-01-02')"),
            {QByteArray("not zlib"), QByteArray()});
    // The row was inserted behind the screen's back; pressing the label reads the list again so
    // that row 0 can be selected.
    press(&files(), QStringLiteral("LabelPDF"));
    list().selectRow(0);
    // Selecting the row is enough to try the preview, so the message comes before any button is
    // pressed.
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Error al abrir el documento."));
    press(&files(), QStringLiteral("imgdocexp1"));
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Error al abrir el documento."));
    EXPECT_TRUE(desktop().openedFiles().isEmpty());
}

// The camera picture must be stored byte for byte without a message, whereas the oversized one is
// turned away and leaves the first row alone.
TEST_F(AttachedFilesTest, ACameraPictureIsAttachedAndAHugeOneRefusedAsTooLarge)
{
    openFiles();
    press(&files(), QStringLiteral("LabelFotos"));
    scriptedDialogs().expectOpenFile(source(QStringLiteral("camara.jpg"), cameraJpeg()));
    press(&files(), QStringLiteral("imgdocin1"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
    ASSERT_EQ(list().rowCount(), 1);
    std::optional<RecordSet> row = reader().SQLSelect(QStringLiteral("SELECT archivo, miniatura FROM archivos"));
    ASSERT_TRUE(row && !row->AfterLastRow());
    EXPECT_EQ(plainInflate(row->Bytes(QStringLiteral("archivo")), uLongf(cameraJpeg().size())), cameraJpeg());
    // The longer side lands exactly on the 400 pixel limit, and the 350 shows that the proportions
    // are kept.
    EXPECT_EQ(QImage::fromData(plainInflate(row->Bytes(QStringLiteral("miniatura")), 4'000'000), "JPEG").size(),
              QSize(400, 350));
    row->Close();

    // 30000 by 30000 is 900 million pixels, well over the 200 megapixels named in the message.
    scriptedDialogs().expectOpenFile(source(QStringLiteral("enorme.jpg"), jpegDeclaring(QSize(30000, 30000))));
    press(&files(), QStringLiteral("imgdocin1"));
    // The whole list of messages is compared, so this is the single message of the test and the
    // camera picture gave none.
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList(QStringLiteral("La imagen enorme.jpg es demasiado grande y no se importó (se admiten hasta 200 megapíxeles).")));
    // The row counted is that of the camera picture.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) AS value FROM archivos")), QStringLiteral("1"));
}

// The file reached the Desktop; when nothing opens it, the user learns where it is.
TEST_F(AttachedFilesTest, AnExportNoApplicationOpensSaysWhereItWasWritten)
{
    openFiles();
    press(&files(), QStringLiteral("LabelPDF"));
    scriptedDialogs().expectOpenFile(source(QStringLiteral("informe.pdf"), onePagePdf()));
    press(&files(), QStringLiteral("imgdocin1"));
    desktop().setResult(false);
    press(&files(), QStringLiteral("imgdocexp1"));
    ASSERT_EQ(desktop().openedFiles().size(), 1);
    const QString written = desktop().openedFiles().first();
    EXPECT_TRUE(QFile::exists(written));
    // The message shows the path in the platform's own form, so the expected text converts the
    // separators too.
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList(QStringLiteral("El archivo se guardó en \"%1\", pero ninguna aplicación pudo abrirlo.")
                              .arg(QDir::toNativeSeparators(written))));
}

// Follows one video copy from import to the deletion of its last row. The row stores the copy's
// name, and several rows may share that name, also across patients.
TEST_F(AttachedFilesTest, VideosAreCopiedUnderAFreeNameAndTheirCopyGoesWithTheLastRowNamingIt)
{
    openFiles();
    press(&files(), QStringLiteral("LabelVideos"));
    // Choosing the kind is enough to create the folder; nothing has been imported yet.
    EXPECT_TRUE(QFileInfo(videos()).isDir());
    const QString clip = source(QStringLiteral("clip.mp4"), "video bytes");
    // Takes the name before the import, so the copy has to become "clip (2).mp4" and the other
    // file's content isn't overwritten.
    writeFile(QDir(videos()).filePath(QStringLiteral("clip.mp4")), "someone else's");
    scriptedDialogs().expectOpenFile(clip);
    press(&files(), QStringLiteral("imgdocin1"));
    // The row must hold the name the copy really got, not the source's. Preview, export and
    // deletion have nothing else to find it by.
    const QString stored = scalar(QStringLiteral("SELECT nombre AS value FROM archivos WHERE tipo = '3'"));
    EXPECT_EQ(stored, QStringLiteral("clip (2).mp4"));
    QFile copy(QDir(videos()).filePath(stored));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("video bytes"));

    // For a video the export button shows the folder holding the copy.
    press(&files(), QStringLiteral("imgdocexp1"));
    EXPECT_EQ(desktop().shownFolders(), QStringList{videos()});

    // A second row naming the same copy keeps it until that row goes too.
    execute(QStringLiteral("INSERT INTO archivos (paciente_ID, tipo, nombre, creacion) VALUES (8, '3', ?, '2026-01-01')"),
            {stored});
    // The row deleted here belongs to patient 7, while the one just inserted belongs to patient 8:
    // the search for other users of the copy has to go beyond the open patient.
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    list().selectRow(0);
    press(&files(), QStringLiteral("imgdocdel1"));
    EXPECT_TRUE(QFileInfo::exists(QDir(videos()).filePath(stored)));
    // Clearing the table directly leaves the file in place. The next insert then makes a single
    // row for patient 7 that names it, so this time deleting the row must remove the copy as well.
    execute(QStringLiteral("DELETE FROM archivos"));
    execute(QStringLiteral("INSERT INTO archivos (paciente_ID, tipo, nombre, creacion) VALUES (7, '3', ?, '2026-01-01')"),
            {stored});
    press(&files(), QStringLiteral("LabelVideos"));
    list().selectRow(0);
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press(&files(), QStringLiteral("imgdocdel1"));
    EXPECT_FALSE(QFileInfo::exists(QDir(videos()).filePath(stored)));

    // With the folder gone, the export button has nothing to show and must say so.
    QDir(videos()).removeRecursively();
    press(&files(), QStringLiteral("imgdocexp1"));
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("No existe la carpeta."));
}

// A video is copied as the practice's own file: the user's alone in a folder of the user's alone,
// never a program whatever the source's mode, under a name holding nothing the user cannot see.
TEST_F(AttachedFilesTest, AVideoCopyIsPrivateAndPlainlyNamed)
{
    openFiles();
    press(&files(), QStringLiteral("LabelVideos"));
    // The zero width space U+200B and the mark U+FEFF vanish, while the line separator U+2028 and
    // the Arabic letter mark U+061C each become "_". That gives "clip", two underscores and
    // "final.mp4".
    const QString clip = source(QStringLiteral("clip\u200B\u2028\uFEFF\u061Cfinal.mp4"), "video bytes");
    // The source may be read and run by everybody, so a copy that took over its mode would fail
    // the checks below.
    ASSERT_TRUE(QFile::setPermissions(clip, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    scriptedDialogs().expectOpenFile(clip);
    press(&files(), QStringLiteral("imgdocin1"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(QLatin1Char('\n')).toStdString();

    const QString stored = scalar(QStringLiteral("SELECT nombre AS value FROM archivos WHERE tipo = '3'"));
    EXPECT_EQ(stored, QStringLiteral("clip__final.mp4"));
    const QString copy = QDir(videos()).filePath(stored);
    // The mask keeps Qt's owner, group and other bits and leaves out the 0x0700 ones, which
    // describe the current user and would repeat the owner's here.
    EXPECT_EQ(QFileInfo(copy).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    // The folder keeps the owner's execute bit, since without it the files inside couldn't be
    // reached.
    EXPECT_EQ(QFileInfo(videos()).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("video bytes"));
}

// Checks the application's own pair of functions. A refused stream gives an empty result, never
// part of the content.
TEST(ZlibTest, RoundTripsAndRefusesCorruptOrOversizedStreams)
{
    // A run of equal bytes packs into a very short stream, so the limit of 1000 below can be
    // exceeded by the inflated size alone.
    const QByteArray bytes(100'000, 'a');
    const QByteArray stream = Zlib::compress(bytes);
    EXPECT_EQ(Zlib::inflate(stream), bytes);
    EXPECT_FALSE(Zlib::inflate(stream, 1000));
    // The first half is valid as far as it goes, but the stream's end is missing, and that counts
    // as corrupt.
    EXPECT_FALSE(Zlib::inflate(stream.left(stream.size() / 2)));
    EXPECT_FALSE(Zlib::inflate(QByteArray("garbage")));
    // An empty array isn't a compressed empty content; it has no stream in it at all.
    EXPECT_FALSE(Zlib::inflate(QByteArray()));
}

// The stored name only names the copy on the Desktop: its own suffix decides the type, so a name
// that says something else gets the kind's suffix, and it never picks the folder, carries control
// or direction-changing characters, or passes what a file system takes for a name.
TEST_F(AttachedFilesTest, HostileStoredNamesExportUnderTheKindsSuffix)
{
    using AttachedFiles::Pdf;
    using AttachedFiles::Photo;
    const QString longBase = QString(300, QChar(0x00E9)); // 600 bytes of "é"
    // Each flag is two characters of four bytes, that is 8 bytes in UTF-8 and 4 units in a
    // QString. That is why the expected name below is cut with 31 * 4.
    const QString flags = QStringLiteral("\U0001F1F2\U0001F1FD").repeated(100); // 100 Mexican flags
    struct Case {
        QString stored;
        AttachedFiles::Kind kind;
        QString exported;
    };
    // Backslashes part folders just as slashes do, and leading dots go, so ".." has nothing left
    // and falls back to "documento". The last suffix is compared without regard to case:
    // "informe.PDF" stays, "foto.jpg.exe" gains ".jpg". Copies gather on one Desktop, so the
    // expected names must all differ, or a later one would be numbered.
    const Case cases[] = {
        {QStringLiteral("x.pdf.desktop"), Pdf, QStringLiteral("x.pdf.desktop.pdf")},
        {QStringLiteral("pdfnotes.sh"), Pdf, QStringLiteral("pdfnotes.sh.pdf")},
        {QStringLiteral("informe.PDF"), Pdf, QStringLiteral("informe.PDF")},
        {QStringLiteral("../../.config/autostart/x.pdf"), Pdf, QStringLiteral("x.pdf")},
        {QStringLiteral("C:\\Users\\ana\\carta.pdf"), Pdf, QStringLiteral("carta.pdf")},
        {QStringLiteral("línea\nnueva\t\r.pdf"), Pdf, QStringLiteral("línea_nueva__.pdf")},
        {QStringLiteral(".."), Pdf, QStringLiteral("documento.pdf")},
        {QStringLiteral("../../../.bashrc"), Photo, QStringLiteral("bashrc.jpg")},
        {QStringLiteral("...informe.pdf"), Pdf, QStringLiteral("informe.pdf")},
        {QStringLiteral("foto.jpg.exe"), Photo, QStringLiteral("foto.jpg.exe.jpg")},
        {QStringLiteral("foto.JPG"), Photo, QStringLiteral("foto.JPG")},
        {QStringLiteral("foto.jpeg"), Photo, QStringLiteral("foto.jpeg")},
        {QStringLiteral("eco2.png"), Photo, QStringLiteral("eco2.png")},
        {QStringLiteral("eco.pdf"), Photo, QStringLiteral("eco.pdf.jpg")},
        {QStringLiteral("lanzador.desktop"), Photo, QStringLiteral("lanzador.desktop.jpg")},
        {QStringLiteral("factura\u202Efdp.exe"), Pdf, QStringLiteral("factura_fdp.exe.pdf")},
        {QStringLiteral("a\u200Eb\u200Fc\u202Ad\u202Be\u202Cf\u202Dg\u2066h\u2067i\u2068j\u2069.pdf"), Pdf,
         QStringLiteral("a_b_c_d_e_f_g_h_i_j_.pdf")},
        // Line breaks and the Arabic letter mark are seen as `_`; what is invisible goes.
        {QStringLiteral("a\u2028b\u2029c\u061Cd.pdf"), Pdf, QStringLiteral("a_b_c_d.pdf")},
        {QStringLiteral("\uFEFFre\u200Bpor\u00ADte\u200D\U000E0041.pdf"), Pdf, QStringLiteral("reporte.pdf")},
        {QStringLiteral("\u200B.profile"), Photo, QStringLiteral("profile.jpg")},
        // 255 bytes at most, whole characters kept: 125 "é" (250 bytes) and ".pdf".
        {longBase + QStringLiteral(".pdf"), Pdf, longBase.left(125) + QStringLiteral(".pdf")},
        {longBase, Photo, longBase.left(125) + QStringLiteral(".jpg")},
        // Characters of four bytes are never split: 31 flags of two (248 bytes) and ".png".
        {flags + QStringLiteral(".png"), Photo, flags.left(31 * 4) + QStringLiteral(".png")},
    };
    // Neither a PDF nor a picture, yet it exports under both kinds: the name and the kind decide
    // the result here.
    const QByteArray content("contenido");
    QDir().mkpath(platform::folders().desktop());
    for (const Case& item : cases) {
        SCOPED_TRACE(item.stored.toStdString());
        execute(QStringLiteral("INSERT INTO archivos (paciente_ID, tipo, nombre, archivo, creacion) VALUES (7, ?, ?, ?, '2026-01-02')"),
                {QString::number(item.kind), item.stored, Zlib::compress(content)});
        QString written;
        // The ID is that of the row just inserted, so no other insert may come between the two
        // calls.
        const AttachedFiles::Outcome outcome = AttachedFiles::exportToDesktop(database().LastRowID(), item.kind, &written);
        ASSERT_TRUE(outcome.ok()) << outcome.message.toStdString();
        // Comparing the folder separately catches a stored path such as
        // "../../.config/autostart/x.pdf" leading the copy away from the Desktop.
        EXPECT_EQ(QFileInfo(written).absolutePath(), QDir(platform::folders().desktop()).absolutePath());
        EXPECT_EQ(QFileInfo(written).fileName(), item.exported);
        QFile copy(written);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), content);
    }

    // A second export of the longest name takes the next free name, still within 255 bytes.
    QString again;
    // The last row is still the one with the flags. Its exported name has 252 bytes, and " (2)"
    // would make it 256, so the base has to be cut further for the number to fit.
    ASSERT_TRUE(AttachedFiles::exportToDesktop(database().LastRowID(), Photo, &again).ok());
    EXPECT_TRUE(QFileInfo(again).fileName().endsWith(QStringLiteral(" (2).png")));
    EXPECT_LE(QFileInfo(again).fileName().toUtf8().size(), 255);
    EXPECT_TRUE(QFileInfo::exists(again));
}
