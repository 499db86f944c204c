// What the ten picture slots of the imaging page do: insert, view, export and delete a picture,
// exchange two pictures by dragging, and open one in the viewer.
#include "imaging/ImagenesPage.h"

#include "app/App.h"
#include "app/DeleteConfirmation.h"
#include "app/PictureDecoder.h"
#include "app/Window1.h"
#include "database/WritesWhileWindowDraws.h"
#include "history/AttachmentFile.h"
#include "imaging/ImagingReportRow.h"
#include "imaging/PictureCanvas.h"
#include "imaging/PictureSlotCanvas.h"
#include "imaging/PictureSlots.h"
#include "imaging/ReportRowReader.h"
#include "imaging/SlotDrag.h"
#include "mainwindow/Panel.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/FileChoosers.h"
#include "platform/Folders.h"
#include "platform/PictureReader.h"
#include "widgets/PageControls.h"

#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QUrl>

namespace {

const QString NoReportShown = QStringLiteral("Antes de continuar, selecciona un documento con imágenes.");
const QString NoDocument = QStringLiteral("Este registro no tiene documentos.");
const QString JpegFilter = QStringLiteral("image/jpeg (*.jpg *.jpeg *.JPG *.JPEG)");
const QStringList JpegSuffixes{QStringLiteral("jpg"), QStringLiteral("jpeg")};

QString slotFileName(int slot)
{
    return QStringLiteral("Foto%1.jpg").arg(slot + 1);
}

AttachmentFile::ExportMessages pictureMessages()
{
    return {NoDocument, QStringLiteral("Error al abrir el documento.")};
}

} // namespace

void ImagenesPage::insertPicture(int slot)
{
    if (!reportShown()) {
        platform::dialogs().MsgBox(NoReportShown);
        return;
    }
    platform::Dialogs::FileChoice choice;
    choice.nameFilters = {JpegFilter};
    takePictureFile(slot, platform::openFile(platform::FileKind::Pictures, choice));
}

void ImagenesPage::dropPictureFiles(int slot, const QList<QUrl>& files)
{
    chooseSlot(slot);
    if (!reportShown()) {
        platform::dialogs().MsgBox(NoReportShown);
        return;
    }
    // Only the first of several dropped files is taken, as on the attachment slots.
    if (!files.isEmpty())
        takePictureFile(slot, files.first().toLocalFile());
}

void ImagenesPage::takePictureFile(int slot, const QString& path, PictureCanvas* thumbnail)
{
    if (path.isEmpty()) {
        // Cancelled, the page is stored all the same, as the report would be on leaving it.
        if (ImagenesGuardar())
            reselectShownReport();
        return;
    }
    BackgroundWriter* writer = app().QelDB.backgroundWriter();
    if (!writer) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + app().QelDB.ErrorMessage());
        return;
    }
    const QString reportKey = m_imgID->text();
    // A report deleted while its picture is read may lend its key to a new one by then.
    const BackgroundWriter::Claim claim = writer->claim();
    const auto stillStands = [reportKey, claim] { return !app().QelDB.rowDeletedSince(ImagingReportRow::row(reportKey), claim); };
    const QImage shownBefore = m_slots->canvas(slot)->isFilled() ? m_slots->canvas(slot)->backdrop() : QImage();
    constexpr auto Jpeg = platform::PictureReader::Kind::JpegOnly;
    m_intake->take(
        {path, Jpeg, PictureFileIntake::encodedAnew(Jpeg, StoredQuality), QSize(PictureSlotCanvas::Side, PictureSlotCanvas::Side)},
        [this, slot, reportKey, stillStands, thumbnail = QPointer(thumbnail)](const QImage& display) {
            if (m_imgID->text() != reportKey || !stillStands())
                return;
            m_slots->showPicture(slot, display);
            if (thumbnail)
                thumbnail->showPicture(display);
        },
        [this, slot, reportKey, shownBefore, stillStands, claim](const PictureFileIntake::Taken& taken) {
            if (stillStands())
                placeTakenPicture(reportKey, slot, taken, shownBefore, claim);
        });
}

void ImagenesPage::placeTakenPicture(const QString& reportKey, int slot, const PictureFileIntake::Taken& taken,
                                     const QImage& shownBefore, BackgroundWriter::Claim claim)
{
    const bool stillShown = m_imgID->text() == reportKey;
    BackgroundWriter* writer = app().QelDB.backgroundWriter();
    const bool taking = !taken.stored.isEmpty() && writer;
    if (!taking) {
        if (stillShown)
            showSlot(slot, picture(slot).holdsPicture() ? shownBefore : QImage());
        if (taken.stored.isEmpty())
            platform::dialogs().MsgBox(platform::PictureReader::refusalMessage(taken.fileName, taken.refusal));
    } else {
        m_beingStored[{reportKey, slot}] = {0, taken.stored, taken.display, taken.fileName, claim};
        if (stillShown) {
            picture(slot) = SlotPicture{taken.stored, false, false};
            showSlot(slot, taken.display);
            PageControls::showText(m_names[slot], taken.fileName);
        }
    }
    // Refused or not, the page is stored, as the report would be on leaving it: before the
    // picture, whose store then holds the file's write lock.
    if (stillShown && ImagenesGuardar())
        reselectShownReport();
    if (taking) {
        connect(writer, &BackgroundWriter::written, this, &ImagenesPage::pictureWritten, Qt::UniqueConnection);
        m_beingStored[{reportKey, slot}].ticket = writer->store(ImagingReportRow::pictureTarget(reportKey, slot), taken.stored,
                                                                {{ImagingReportRow::nameColumn(slot), taken.fileName}}, claim);
    }
}

void ImagenesPage::pictureWritten(quint64 ticket, const BlobTarget& target, BackgroundWriter::Outcome outcome,
                                  const QString& message)
{
    const std::optional<std::pair<QString, int>> slot = ImagingReportRow::slotOf(target);
    if (!slot)
        return;
    const auto being = m_beingStored.constFind(*slot);
    // A later picture given to the slot, or the slot written since: this one no longer counts.
    if (being == m_beingStored.cend() || being->ticket != ticket)
        return;
    const QString fileName = being->fileName;
    m_beingStored.erase(being);
    if (outcome != BackgroundWriter::Outcome::Failed) {
        // A row read meanwhile no longer shows this picture as being stored; it may hold the
        // slot as it was before the store.
        if (m_imgID->text() == slot->first)
            readRowAgainAfterWrite();
        return;
    }
    platform::dialogs().MsgBox(QStringLiteral("No se pudo guardar la imagen %1 en el documento; vuelve a insertarla. Error: %2")
                                   .arg(fileName, message));
    if (m_imgID->text() == slot->first)
        m_row->read(slot->first);
}

void ImagenesPage::dropPictureStores(const QString& reportKey, int slot)
{
    // A deleted report's stores the writer drops itself, told of the deletion.
    BackgroundWriter* writer = slot >= 0 ? app().QelDB.backgroundWriter() : nullptr;
    if (writer)
        writer->drop(ImagingReportRow::pictureTarget(reportKey, slot));
    for (auto being = m_beingStored.begin(); being != m_beingStored.end();) {
        if (being.key().first == reportKey && (slot < 0 || being.key().second == slot))
            being = m_beingStored.erase(being);
        else
            ++being;
    }
}

void ImagenesPage::viewPicture(int slot)
{
    if (!reportShown()) {
        platform::dialogs().MsgBox(NoDocument);
        return;
    }
    QString problem;
    const QString folder = platform::folders().privateTemporary(&problem);
    if (folder.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + problem);
        return;
    }
    QByteArray bytes;
    std::optional<QString> failure =
        AttachmentFile::readStored(app().QelDB, QStringLiteral("imagenes"), ImagingReportRow::pictureColumn(slot),
                                   m_imgID->text().toLongLong(), pictureMessages(), &bytes);
    const QString path = QDir(folder).filePath(slotFileName(slot));
    if (!failure)
        failure = AttachmentFile::writePrivateCopy(path, bytes);
    if (failure) {
        platform::dialogs().MsgBox(*failure);
        return;
    }
    if (!platform::desktop().openFile(path))
        platform::dialogs().MsgBox(AttachmentFile::noApplicationMessage());
}

void ImagenesPage::exportPicture(int slot)
{
    if (!reportShown()) {
        platform::dialogs().MsgBox(NoDocument);
        return;
    }
    platform::Dialogs::FileChoice choice;
    choice.suggestedName = slotFileName(slot);
    choice.nameFilters = {JpegFilter};
    // The stored bytes are JPEG: a name with another suffix, or none, gets ".jpg" so the copy
    // opens as the picture it is.
    const QString path = platform::saveFile(platform::FileKind::Export, choice, JpegSuffixes);
    if (path.isEmpty())
        return;
    if (const std::optional<QString> failure =
            AttachmentFile::exportFile(app().QelDB, QStringLiteral("imagenes"), ImagingReportRow::pictureColumn(slot),
                                       m_imgID->text().toLongLong(), path, pictureMessages()))
        platform::dialogs().MsgBox(*failure);
}

void ImagenesPage::deletePicture(int slot)
{
    if (!reportShown()) {
        platform::dialogs().MsgBox(NoReportShown);
        return;
    }
    if (!DeleteConfirmation::ask(QStringLiteral("¿Deseas eliminar la fotografía del documento seleccionado?"),
                                 QStringLiteral("El documento se eliminara permanentemente.")))
        return;
    const SlotPicture kept = picture(slot);
    const std::optional<QString> keptName = m_newNames[slot];
    picture(slot) = SlotPicture{QByteArray(), true, false};
    m_newNames[slot] = QString();
    if (!storeSlot(slot)) {
        picture(slot) = kept;
        m_newNames[slot] = keptName;
        return;
    }
    showSlot(slot);
    runWhenPicturesRead();
}

void ImagenesPage::startSlotDrag(int slot)
{
    PictureSlotCanvas* canvas = m_slots->canvas(slot);
    if (!reportShown() || !canvas->isFilled())
        return;
    auto* drag = new QDrag(canvas);
    drag->setMimeData(SlotDrag::make({m_imgID->text(), slot}, canvas->backdrop()));
    drag->setPixmap(QPixmap::fromImage(canvas->backdrop().scaled(75, 75, Qt::KeepAspectRatio)));
    drag->setHotSpot(QPoint(37, 37));
    drag->exec(Qt::MoveAction);
}

// Only a picture dragged from a slot of the report shown moves; anything else changes nothing.
void ImagenesPage::slotDropped(int slot, const QMimeData* data)
{
    const std::optional<SlotDrag::Source> source = SlotDrag::read(data);
    if (!source || !reportShown() || source->reportKey != m_imgID->text())
        return;
    chooseSlot(slot);
    MoverFotos(source->slot, slot);
}

// The report is stored and the two slots exchange what they store as it is, within the engine, so
// that a picture still being read moves too; each picture's file name and comment go with it. The
// slots then show at once what each stores. A store that fails (it has said why) leaves both
// pictures where they were.
void ImagenesPage::MoverFotos(int source, int target)
{
    // The exchange moves what the slots store: pictures still on their way are stored first,
    // the window drawing while the writer gets to it.
    m_intake->finish();
    if (!ImagenesGuardar())
        return;
    if (source != target) {
        const QString reportKey = m_imgID->text();
        if (!storeWhileWindowDraws(app().QelDB, [reportKey, source, target] {
                return ImagingReportRow::exchangeSlots(app().QelDB, reportKey, source, target);
            })) {
            platform::dialogs().MsgBox(QStringLiteral("Error: ") + app().QelDB.ErrorMessage());
            return;
        }
        const QImage sourceShows = m_slots->canvas(source)->isFilled() ? m_slots->canvas(source)->backdrop() : QImage();
        const QImage targetShows = m_slots->canvas(target)->isFilled() ? m_slots->canvas(target)->backdrop() : QImage();
        std::swap(picture(source), picture(target));
        showSlot(source, targetShows);
        showSlot(target, sourceShows);
        for (const auto& fields : {m_names, m_comments}) {
            const QString sourceText = fields[source]->text();
            PageControls::showText(fields[source], fields[target]->text());
            PageControls::showText(fields[target], sourceText);
        }
        // The store above wrote every text typed: the exchanged comments are as stored.
        m_texts.acceptStored();
    }
    reselectShownReport();
}

void ImagenesPage::openViewer(int slot)
{
    if (!m_slots->canvas(slot)->isFilled() || !picture(slot).holdsPicture())
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize bound = screen ? screen->availableSize() : QSize(1920, 1080);
    const QImage shown = PictureDecoder::jpegWithin(picture(slot).jpeg, bound);
    if (!shown.isNull())
        Window1::Run(QPixmap::fromImage(shown));
}
