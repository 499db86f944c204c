/*
 * Sets up the fixture that the imaging tests share and drives the page as a user would, through
 * key, mouse and drag events. Reports go straight into the database, so they must be inserted
 * before the page opens to be listed there. Loading, decoding and storing finish on their own
 * time, so the wait helpers run the event loop until the page reports the state wanted. Reads of
 * stored values first let the background writer finish, so a test sees what its last action wrote.
 */
#include "ImagingTest.h"

#include "database/BackgroundWriter.h"

#include "app/PictureDecoder.h"
#include "app/Variables.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/SubNavigation.h"
#include "widgets/IconButton.h"

#include <QDir>
#include <QEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QTest>

void ImagingTest::SetUp()
{
    SignedInTest::SetUp();
    // A fatal failure in the base set-up returns only from that function, so it has to be checked
    // here before the database is used.
    if (HasFatalFailure())
        return;
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) "
                           "VALUES (?, 'Luna', 'Ana', '2026-03-15 09:00:00')"),
            {QLatin1String(PatientId)});
    execute(QStringLiteral("CREATE TABLE imaging_updates (id INTEGER)"));
    // SQLite runs the trigger once per updated row: one statement setting a picture and its name
    // counts 1, and inserts count nothing.
    execute(QStringLiteral("CREATE TRIGGER imaging_updated AFTER UPDATE ON imagenes "
                           "BEGIN INSERT INTO imaging_updates VALUES (new.img_ID); END"));
    Variables::mCurrentPacienteID = QLatin1String(PatientId);
}

QByteArray ImagingTest::jpeg(const QSize& size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    // A new QImage starts with uninitialised pixels.
    picture.fill(colour);
    return PictureDecoder::encodeJpeg(picture, 90);
}

QString ImagingTest::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(homePath()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

void ImagingTest::insertReport(int id, int number, const QString& date, const QString& title,
                               const QMap<QString, QVariant>& columns)
{
    QStringList names = {QStringLiteral("img_ID"), QStringLiteral("img_IDn"), QStringLiteral("paciente_ID"),
                         QStringLiteral("img_creacion"), QStringLiteral("img_titulo")};
    QVariantList values = {id, number, QLatin1String(PatientId), date, title};
    // Name and value are appended together, so each placeholder binds the value of its own column.
    // One extra column gives six names and six marks.
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names << it.key();
        values << it.value();
    }
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    execute(QStringLiteral("INSERT INTO imagenes (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')), values);
}

bool ImagingTest::waitForPictures()
{
    // The wait keeps processing events, which lets results from other threads arrive. An empty
    // slot counts as ready; only Nothing is still pending.
    return QTest::qWaitFor([this] {
        for (int slot = 0; slot < ImagenesPage::SlotCount; ++slot) {
            if (canvas(slot)->shows() == PictureSlotCanvas::Shows::Nothing)
                return false;
        }
        return true;
    });
}

bool ImagingTest::waitForTakenPictures()
{
    // A camera picture takes seconds to encode on a busy machine.
    return QTest::qWaitFor([this] { return !page().takingPictures(); }, 60000);
}

bool ImagingTest::waitForReport()
{
    return QTest::qWaitFor([this] { return page().reportShown(); });
}

void ImagingTest::openPage()
{
    panel().subNavigation().go(PageIndex::Imagenes, PageIndex::Imagenes);
    // With no reports listed, none would ever show and the wait would run to its timeout.
    if (list()->rowCount() > 0) {
        EXPECT_TRUE(waitForReport());
    }
}

void ImagingTest::press(const QString& name)
{
    QTest::mousePress(find<IconButton>(name), Qt::LeftButton);
}

void ImagingTest::pointerEnters(QWidget* widget)
{
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(widget, &enter);
}

void ImagingTest::type(QWidget* widget, const QString& text)
{
    // Qt's letter key codes are those of the capitals, so 'a' is sent as Key_A while its text
    // stays "a".
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(letter.toUpper().unicode()), QString(letter), Qt::NoModifier);
}

void ImagingTest::dropData(int target, const QMimeData* data)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas(target), &enter);
    // A refused drag never gets a drop, just as on a real desktop.
    if (!enter.isAccepted())
        return;
    QDropEvent dropped(QPointF(5, 5), enter.dropAction(), data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas(target), &dropped);
}

void ImagingTest::waitForTheWriter()
{
    if (BackgroundWriter* writer = database().IsOpen() ? database().backgroundWriter() : nullptr)
        writer->finish();
}

QVariant ImagingTest::stored(int id, const QString& column)
{
    waitForTheWriter();
    std::optional<RecordSet> row =
        reader().SQLSelect(QStringLiteral("SELECT \"%1\" AS value, typeof(\"%1\") AS kind FROM imagenes WHERE img_ID=?")
                               .arg(column),
                           {id});
    // A failed query, a missing row and NULL all give an invalid variant; a zero-length blob gives
    // a valid, empty one.
    if (!row || row->AfterLastRow() || row->IsNull(QStringLiteral("value")))
        return QVariant();
    if (row->Text(QStringLiteral("kind")) == QLatin1String("blob"))
        return row->Bytes(QStringLiteral("value"));
    return row->Text(QStringLiteral("value"));
}

int ImagingTest::updates()
{
    waitForTheWriter();
    return scalar(QStringLiteral("SELECT count(*) AS value FROM imaging_updates")).toInt();
}
