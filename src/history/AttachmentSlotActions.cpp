// What the attachment slots' canvases and buttons do: store a dropped or chosen file, open a
// copy of the stored one, export it, and empty the slot.
#include "history/AttachmentSlots.h"

#include "app/App.h"
#include "app/DeleteConfirmation.h"
#include "history/AttachmentFile.h"
#include "history/AttachmentSlotStore.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/FileChoosers.h"
#include "platform/Folders.h"
#include "platform/PictureDecoder.h"
#include "platform/PictureReader.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

const QString OpenFailed = QStringLiteral("Error al abrir el documento.");
const QString WriteFailed = QStringLiteral("Error al escribir el documento.");

// Slots count from 0 and columns from 1: slot 0 keeps its file in `doc1` and its name in `doc1n`.
QString fileColumn(int slot)
{
    return QStringLiteral("doc%1").arg(slot + 1);
}

QString nameColumn(int slot)
{
    return QStringLiteral("doc%1n").arg(slot + 1);
}

} // namespace

// The gate for the actions that write. An empty or non-numeric key converts to 0 and a negative
// one is raised to 0, so callers need only compare with 0. Notes have no message and are refused
// silently.
qint64 AttachmentSlots::rowOrRefuse() const
{
    const qint64 rowId = m_recordKey().toLongLong();
    if (rowId <= 0 && m_family.noRecordMessage)
        platform::dialogs().MsgBox(QString::fromUtf8(m_family.noRecordMessage));
    return std::max<qint64>(rowId, 0);
}

// Shared by drop and insert, which both stop when it returns false. Only the two size refusals
// show a message; a missing, unreadable, empty or undecodable file is turned away silently. The
// outputs count only when the result is true.
bool AttachmentSlots::readPictureFile(const QString& path, QByteArray* bytes, QPixmap* picture) const
{
    const QFileInfo info(path);
    // Also turns away folders, and the empty path toLocalFile gives for a dropped URL that is not
    // a local file.
    if (!info.isFile())
        return false;
    // Tested on the file's size, before readAll would load it all into memory.
    if (info.size() > AttachmentFile::LargestStoredFile) {
        platform::dialogs().MsgBox(WriteFailed);
        return false;
    }
    // Read once: the bytes shown are the bytes stored, even if the file changes meanwhile.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes->isEmpty())
        return false;
    // Must come before decodeWithin, so that a picture refused as too large is not decoded.
    if (platform::PictureReader(*bytes).refusal() == platform::PictureReader::Refusal::TooLarge) {
        platform::dialogs().MsgBox(platform::PictureReader::tooLargeMessage({info.fileName()}));
        return false;
    }
    *picture = QPixmap::fromImage(platform::PictureDecoder::decodeWithin(*bytes, m_canvases[0]->size()));
    return !picture->isNull();
}

void AttachmentSlots::dropFiles(int slot, const QList<QUrl>& files)
{
    // Emitted before the record key is read, so a key set by a directly connected handler is the
    // one this drop uses.
    if (m_family.dropSavesPage)
        emit dropArriving();
    const qint64 rowId = rowOrRefuse();
    // Only the first of several dropped files is taken.
    if (rowId == 0 || files.isEmpty())
        return;
    const QString path = files.first().toLocalFile();
    QByteArray bytes;
    QPixmap picture;
    if (!readPictureFile(path, &bytes, &picture))
        return;
    const QString name = QFileInfo(path).fileName();
    AttachmentSlotStore store(app().QelDB, QLatin1String(m_family.table), fileColumn(slot), nameColumn(slot), rowId);
    const AttachmentSlotStore::Outcome outcome = store.storeDropped(name, bytes);
    if (outcome.result == AttachmentSlotStore::Result::Failed)
        platform::dialogs().MsgBox(outcome.message);
    // A result that is neither Failed nor Written ends here without a message, and the slot goes
    // on showing what it did before.
    if (outcome.result != AttachmentSlotStore::Result::Written)
        return;
    showFilled(slot, picture, m_family.dropShowsButtons);
    m_names[slot]->setText(name);
}

void AttachmentSlots::insertDocument(int slot)
{
    // Asked before the file chooser opens, so the user does not pick a file that has no record to
    // go to.
    const qint64 rowId = rowOrRefuse();
    if (rowId == 0)
        return;
    platform::Dialogs::FileChoice choice;
    choice.nameFilters = {QStringLiteral("(*.pdf *.jpg *.jpeg)")};
    const QString path = platform::openFile(platform::FileKind::Documents, choice);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    QPixmap picture;
    if (!readPictureFile(path, &bytes, &picture))
        return;
    const QString fileName = QFileInfo(path).fileName();
    // Needed in both families: the name field shows it below even when the store receives the
    // file's own name.
    const QString convertedName = platform::Windows1252::representable(fileName);
    AttachmentSlotStore store(app().QelDB, QLatin1String(m_family.table), fileColumn(slot), nameColumn(slot), rowId);
    const AttachmentSlotStore::Outcome outcome =
        store.storeChosen(m_family.insertStoresConvertedName ? convertedName : fileName, bytes);
    if (outcome.result == AttachmentSlotStore::Result::Failed)
        platform::dialogs().MsgBox(outcome.message);
    if (outcome.result != AttachmentSlotStore::Result::Written)
        return;
    showFilled(slot, picture, true);
    m_names[slot]->setText(convertedName);
}

// Does not use rowOrRefuse: without a record the key converts to 0, and a row that does not exist
// gives the no-data message of slotMessages.
void AttachmentSlots::viewDocument(int slot)
{
    QByteArray bytes;
    if (const std::optional<QString> failure =
            AttachmentFile::readStored(app().QelDB, QLatin1String(m_family.table), fileColumn(slot),
                                       m_recordKey().toLongLong(), AttachmentFile::slotMessages(), &bytes)) {
        platform::dialogs().MsgBox(*failure);
        return;
    }
    // Only a document or a picture goes to the desktop: other bytes could open as anything.
    const QStringList extensions = platform::PictureDecoder::extensionsOf(bytes);
    // The type is judged from the stored bytes, not from the name. Leaving here on an empty list
    // also meets copyName's need for at least one suffix.
    if (extensions.isEmpty()) {
        platform::dialogs().MsgBox(OpenFailed);
        return;
    }
    QString problem;
    const QString folder = platform::folders().privateTemporary(&problem);
    if (folder.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + problem);
        return;
    }
    // The name comes from the field on screen. If the bytes call for `pdf` first and the field
    // says `scan.sh`, the copy is `scan.sh.pdf`. Viewing another document under the same name
    // replaces the earlier copy.
    const QString path = QDir(folder).filePath(AttachmentFile::copyName(m_names[slot]->text(), extensions));
    if (const std::optional<QString> failure =
            AttachmentFile::writePrivateCopy(path, bytes)) {
        platform::dialogs().MsgBox(*failure);
        return;
    }
    // The copy stays in the folder, since the application may still be reading it after openFile
    // returns.
    if (!platform::desktop().openFile(path))
        platform::dialogs().MsgBox(AttachmentFile::noApplicationMessage());
}

// The target is chosen before the cell is read, so an empty slot is reported only afterwards, with
// any file at that path left as it was. Unlike viewDocument, it does not check the type of the
// bytes, and the suggested name gets no suffix added.
void AttachmentSlots::exportDocument(int slot)
{
    platform::Dialogs::FileChoice choice;
    choice.suggestedName = AttachmentFile::lastComponent(m_names[slot]->text());
    const QString path = platform::saveFile(platform::FileKind::Export, choice);
    if (path.isEmpty())
        return;
    if (const std::optional<QString> failure =
            AttachmentFile::exportFile(app().QelDB, QLatin1String(m_family.table), fileColumn(slot),
                                       m_recordKey().toLongLong(), path, AttachmentFile::slotMessages()))
        platform::dialogs().MsgBox(*failure);
}

void AttachmentSlots::deleteDocument(int slot)
{
    // Runs before the record check and the question, so the focus is dropped even if the delete is
    // then refused or cancelled. In the history this is slot 0; the notes' -1 matches no slot.
    if (slot == m_family.deleteClearsFocus) {
        if (QWidget* focused = window()->focusWidget())
            focused->clearFocus();
    }
    const qint64 rowId = rowOrRefuse();
    if (rowId == 0)
        return;
    // Asked only once a record is known to exist, and before the store is touched: declining
    // leaves both the row and the slot's display unchanged.
    if (!DeleteConfirmation::ask(QStringLiteral("¿Deseas eliminar el documento seleccionado?"),
                                 QStringLiteral("El documento se eliminara permanentemente.")))
        return;
    AttachmentSlotStore store(app().QelDB, QLatin1String(m_family.table), fileColumn(slot), nameColumn(slot), rowId);
    const AttachmentSlotStore::Outcome outcome = store.clear();
    if (outcome.result == AttachmentSlotStore::Result::Failed)
        platform::dialogs().MsgBox(outcome.message);
    // The slot is shown empty only after the row has been cleared, so a failed delete leaves the
    // picture and buttons in place.
    if (outcome.result != AttachmentSlotStore::Result::Written)
        return;
    // The name field keeps the old name until the record is shown again.
    showEmpty(slot, true);
}
