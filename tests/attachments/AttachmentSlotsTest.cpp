/*
 * Implements the fixture that drives the attachment slots through the real window and checks the
 * outcome in the database. A Slots value selects the family, and its prefix builds the control
 * names while its table and row address the stored cells. Tests usually fill cells with storeSlot,
 * show them with open, act with press, drop or insert, and compare through stored. SetUp must have
 * inserted the patients and notes first, since the navigation helpers look for those keys.
 */
#include "AttachmentSlotsTest.h"

#include "EncodedPicture.h"
#include "app/App.h"
#include "app/Variables.h"
#include "history/AttachmentSlots.h"
#include "mainwindow/NavigationLabel.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "mainwindow/SubNavigation.h"
#include "patients/PacientesPage.h"
#include "patients/PatientListStatements.h"
#include "widgets/IconButton.h"
#include "widgets/RecordList.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QStackedWidget>
#include <QTest>

// The row is matched against rowid, so the patient and note keys inserted by SetUp serve directly
// as row numbers.
const AttachmentSlotsTest::Slots AttachmentSlotsTest::History{"hc", "paciente", Patient};
const AttachmentSlotsTest::Slots AttachmentSlotsTest::Note{"ne", "ne", ShownNote};

void AttachmentSlotsTest::SetUp()
{
    SignedInTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // inserts would run on a half-prepared fixture.
    if (HasFatalFailure())
        return;
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, creacion) VALUES "
                           "(7, 'Luna', 'Ana', '2026-03-15 09:00:00'), (8, 'Sol', 'Eva', '2026-03-15 09:00:00')"));
    execute(QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) VALUES "
                           "(3, 1, 7, '2026-03-10 09:00:00'), (4, 2, 7, '2026-03-14 09:00:00')"));
    app().Especialidad = 1;
}

void AttachmentSlotsTest::choosePatient(int patient)
{
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Pacientes);
    panel().pacientes().PacientesLista(PatientListStatements::all());
    auto* patients = find<RecordList>(QStringLiteral("ListboxPacientes"));
    patients->selectRow(patients->findRowByTag(QVariant(qint64(patient))));
    // A failed ASSERT ends only this helper; the calling test carries on unless it checks for the
    // failure itself.
    ASSERT_EQ(Variables::mCurrentPacienteID, QString::number(patient));
}

void AttachmentSlotsTest::open(const Slots& family)
{
    choosePatient(Patient);
    // The family is recognised by address, not by content: a copy of History would be taken for
    // the notes. Pass the static History or Note themselves.
    const int target = &family == &History ? PageIndex::HistoriaClinica : PageIndex::Notas;
    QTest::mouseClick(panel().subNavigation().label(PageIndex::Pacientes, target), Qt::LeftButton);
    ASSERT_EQ(panel().PagePanelInicio()->currentIndex(), target);
    if (&family == &Note) {
        ASSERT_EQ(panel().state().mCurrentNotaID, QString::number(ShownNote));
    }
}

AttachmentCanvas* AttachmentSlotsTest::canvas(const Slots& family, int slot)
{
    return find<AttachmentCanvas>(QStringLiteral("%1_doc_%2").arg(QLatin1String(family.prefix)).arg(slot));
}

IconButton* AttachmentSlotsTest::button(const Slots& family, const char* kind, int slot)
{
    // Builds names such as "hcdocview4". The two-argument arg fills %1 and %2 together, and the
    // slot then takes %3.
    return find<IconButton>(QStringLiteral("%1%2%3").arg(QLatin1String(family.prefix), QLatin1String(kind)).arg(slot));
}

QString AttachmentSlotsTest::nameField(const Slots& family, int slot)
{
    return find<QLineEdit>(QStringLiteral("%1_doc_name%2").arg(QLatin1String(family.prefix)).arg(slot))->text();
}

bool AttachmentSlotsTest::fileButtonsShown(const Slots& family, int slot)
{
    // isHidden reports the button's own state, whereas isVisible would also be false whenever its
    // page or window is not showing.
    const bool view = !button(family, "docview", slot)->isHidden();
    EXPECT_EQ(!button(family, "docexp", slot)->isHidden(), view);
    EXPECT_EQ(!button(family, "docdel", slot)->isHidden(), view);
    return view;
}

void AttachmentSlotsTest::press(const Slots& family, const char* kind, int slot)
{
    // Sends the press without a release, so only what a button does on the press itself is
    // exercised.
    QTest::mousePress(button(family, kind, slot), Qt::LeftButton, {}, QPoint(15, 15));
}

void AttachmentSlotsTest::drop(const Slots& family, int slot, const QStringList& paths)
{
    // The events only borrow the mime data, so it has to outlive both of them and is deleted here
    // after the drop.
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    AttachmentCanvas* target = canvas(family, slot);
    QDragEnterEvent enter(QPoint(75, 75), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent dropped(QPointF(75, 75), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    delete data;
}

void AttachmentSlotsTest::insert(const Slots& family, int slot, const QString& path)
{
    // The press is handled before it returns, so the dialog's answer has to be in place
    // beforehand.
    scriptedDialogs().expectOpenFile(path);
    press(family, "docin", slot);
}

QString AttachmentSlotsTest::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString folder = homePath() + QStringLiteral("/archivos");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    // The data reaches the disk at the latest when the QFile is destroyed on return, so callers
    // can open the path at once.
    file.write(bytes);
    return path;
}

QByteArray AttachmentSlotsTest::readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so comparing with an empty array does not prove
    // that the file exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray AttachmentSlotsTest::jpegOfSize(int size)
{
    // The requested size must be at least the length of the encoded 8x8 picture. The zeros follow
    // the complete JPEG data, so the length can be set exactly without changing the picture.
    QByteArray bytes = encodedPicture(8, 8, "JPEG");
    EXPECT_LE(bytes.size(), size);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

QByteArray AttachmentSlotsTest::pdfDocument()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, 2000, 2000), Qt::darkRed);
    // Ending the painter writes out the rest of the PDF, so the bytes are complete before they are
    // returned.
    painter.end();
    return bytes;
}

QVariant AttachmentSlotsTest::stored(const Slots& family, const QString& column, qint64 row)
{
    // Column and table names cannot be bound as parameters, so they are pasted into the text; only
    // the row is bound. A row of 0 stands for the family's own row.
    std::optional<RecordSet> cell = reader().SQLSelect(
        QStringLiteral("SELECT %1 AS value FROM %2 WHERE rowid = ?").arg(column, QLatin1String(family.table)),
        {row ? row : family.row});
    EXPECT_TRUE(cell && !cell->AfterLastRow());
    if (!cell || cell->AfterLastRow() || cell->IsNull(QStringLiteral("value")))
        return {};
    // The column name decides the type: "doc3n" ends in n and is read as text, "doc3" as bytes.
    // Other columns passed here follow the same rule.
    return column.endsWith(QLatin1Char('n')) ? QVariant(cell->Text(QStringLiteral("value")))
                                             : QVariant(cell->Bytes(QStringLiteral("value")));
}

void AttachmentSlotsTest::storeSlot(const Slots& family, int slot, const QVariant& bytes, const QVariant& name, qint64 row)
{
    // The slot number replaces both occurrences of %2, so slot 3 sets doc3 and doc3n in one
    // statement. The variants are bound as given, which lets a test store NULL, text or a blob in
    // either cell.
    execute(QStringLiteral("UPDATE %1 SET doc%2 = ?, doc%2n = ? WHERE rowid = ?").arg(QLatin1String(family.table)).arg(slot),
            {bytes, name, row ? row : family.row});
}
