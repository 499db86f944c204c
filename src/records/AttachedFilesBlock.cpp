/*
 * Builds the panel that lists a patient's attached files, previews the chosen one and attaches,
 * exports or deletes files through AttachedFiles. m_opcion holds the kind shown as the text "1",
 * "2" or "3", and m_currentId the row id of the last selection; most actions read these two.
 * Choosing a kind runs chooseKind(), one of the Ckeck methods and then Lista(), which resets the
 * preview and refills the list. Selecting a row runs select() and then Mostrar(), which shows a
 * thumbnail or plays a video. The patient is fixed at construction, so a later change of the
 * current patient does not redirect this block.
 */
#include "records/AttachedFilesBlock.h"

#include "app/DeleteConfirmation.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "history/ActionLabel.h"
#include "history/AttachmentFile.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/FileChoosers.h"
#include "platform/MoviePlayer.h"
#include "records/AttachedFiles.h"
#include "widgets/CaptionFont.h"
#include "widgets/AbbreviatedDate.h"
#include "widgets/IconButton.h"
#include "widgets/PictureFit.h"
#include "widgets/RecordList.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

// Left edges of the three kind boxes, in the order PDF, photos, videos; the chosen mark moves to
// the same places.
const int BoxLefts[3] = {83, 152, 219};
const QPoint PreviewPlace(307, 37);
// The block is 690 wide, so x 1000 lies outside it. The label and the player share one preview
// place, and the one not in use is parked here.
const QPoint AwayPlace(1000, 37);
const QSize PreviewSize(383, 369);

QString shownDate(const QString& creacion)
{
    // Only the first ten characters are parsed, so a time after the date does no harm. A text that
    // is no such date is shown as stored.
    const QDate date = QDate::fromString(creacion.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? AbbreviatedDate::fromDate(date) : creacion;
}

} // namespace

AttachedFilesBlock::AttachedFilesBlock(QWidget* parent)
    : QWidget(parent)
    , m_patientId(Variables::mCurrentPacienteID)
{
    setObjectName(QStringLiteral("bloqueFiles"));
    resize(690, 406);

    auto* title = new QLabel(QStringLiteral("Archivos"), this);
    title->setObjectName(QStringLiteral("Label17"));
    title->setGeometry(10, 0, 70, 24);
    CaptionFont::apply(title, 16);

    const char* const captionNames[3] = {"LabelPDF", "LabelFotos", "LabelVideos"};
    const char* const captionTexts[3] = {"PDF", "Fotos", "Videos"};
    for (int index = 0; index < 3; ++index) {
        // Indexes run from 0 but kinds from 1, matching AttachedFiles::Kind: index 2 is kind 3,
        // videos.
        const int kind = index + 1;
        m_boxes[index] = new IconButton(QStringLiteral("CanvasCheck%1").arg(kind), Pictures::check2(), QString(), this);
        m_boxes[index]->setGeometry(BoxLefts[index], 3, 20, 20);
        auto* caption = new ActionLabel(QLatin1String(captionNames[index]), QLatin1String(captionTexts[index]), this);
        caption->setGeometry(BoxLefts[index] + 23, 0, 44, 24);
        CaptionFont::apply(caption, 16);
        connect(m_boxes[index], &IconButton::pressed, this, [this, kind] { chooseKind(kind); });
        connect(caption, &ActionLabel::pressed, this, [this, kind] { chooseKind(kind); });
    }
    // One mark serves all three kinds. It starts above the visible area, at y -76, until a Ckeck
    // method moves it over the chosen box.
    m_chosenMark = new IconButton(QStringLiteral("CanvasCheck"), Pictures::check(), QString(), this);
    m_chosenMark->setGeometry(10, -76, 20, 20);
    m_chosenMark->setCursor(Qt::ArrowCursor);

    auto* attach = new IconButton(QStringLiteral("imgdocin1"), Pictures::folder_foto(), QStringLiteral("Insertar Documento"), this);
    attach->setGeometry(300, 0, 30, 30);
    // The kind is read at the press, not when connecting, so the same icon opens the chooser for
    // whichever kind is shown then.
    connect(attach, &IconButton::pressed, this, [this] {
        if (m_opcion == QLatin1String("1") || m_opcion == QLatin1String("2"))
            Abrir();
        else
            Videos();
    });
    m_export = new IconButton(QStringLiteral("imgdocexp1"), Pictures::export_(), QStringLiteral("Exportar Documento"), this);
    m_export->setGeometry(335, 0, 30, 30);
    m_export->hide();
    connect(m_export, &IconButton::pressed, this, &AttachedFilesBlock::Exportar);
    m_delete = new IconButton(QStringLiteral("imgdocdel1"), Pictures::quitar_foto(), QStringLiteral("Eliminar Documento"), this);
    m_delete->setGeometry(370, 0, 30, 30);
    m_delete->hide();
    connect(m_delete, &IconButton::pressed, this, &AttachedFilesBlock::Eliminar);

    m_list = new RecordList(QStringLiteral("ListBoxArchivos"), 4, this);
    m_list->setGeometry(10, 37, 285, 367);
    m_list->setCursor(Qt::PointingHandCursor);
    connect(m_list, &RecordList::selectionChanged, this, &AttachedFilesBlock::select);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("Canvas1"));
    m_preview->setGeometry(QRect(AwayPlace, PreviewSize));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->hide();
    m_player = platform::moviePlayers().create(this);
    m_player->setObjectName(QStringLiteral("MoviePlayer1"));
    m_player->setGeometry(QRect(AwayPlace, PreviewSize));
    m_player->hide();

    // Has to come last: it lists the files, which touches the list, the preview, the player and
    // both icons created above.
    Ckeck1();
}

void AttachedFilesBlock::chooseKind(int kind)
{
    // Must be set before the Ckeck call, because those methods list whatever kind m_opcion names.
    m_opcion = QString::number(kind);
    if (kind == AttachedFiles::Pdf)
        Ckeck1();
    else if (kind == AttachedFiles::Photo)
        Ckeck2();
    else
        Ckeck3();
}

void AttachedFilesBlock::Ckeck1()
{
    // The chosen kind's empty box is hidden so that the mark can take its place.
    for (int index = 0; index < 3; ++index)
        m_boxes[index]->setVisible(index != 0);
    m_chosenMark->move(BoxLefts[0], 3);
    Lista(m_opcion);
}

void AttachedFilesBlock::Ckeck2()
{
    for (int index = 0; index < 3; ++index)
        m_boxes[index]->setVisible(index != 1);
    m_chosenMark->move(BoxLefts[1], 3);
    Lista(m_opcion);
}

void AttachedFilesBlock::Ckeck3()
{
    // Creates the folder on entering the video kind, so that it can be opened from the export icon
    // even before a video is attached.
    AttachedFiles::ensureVideosFolder();
    for (int index = 0; index < 3; ++index)
        m_boxes[index]->setVisible(index != 2);
    m_chosenMark->move(BoxLefts[2], 3);
    Lista(m_opcion);
}

void AttachedFilesBlock::clearPreview()
{
    // Export and delete act on a selected row, so their icons go away together with the preview
    // and return in select().
    m_preview->clear();
    m_player->stop();
    m_player->hide();
    m_export->hide();
    m_delete->hide();
}

void AttachedFilesBlock::Lista(const QString& kind)
{
    clearPreview();
    // Without a patient there is nothing of anyone's to list.
    const std::optional<QList<AttachedFiles::Entry>> entries = m_patientId.isEmpty()
        ? std::optional<QList<AttachedFiles::Entry>>(QList<AttachedFiles::Entry>())
        : AttachedFiles::list(m_patientId, kind.toInt());
    // After a failed query the rows already listed stay, though the preview and its icons are
    // gone.
    if (!entries)
        return;
    m_list->removeAllRows();
    m_list->setHeadings({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Nombre"), QStringLiteral("Fecha")});
    m_list->setColumnWidths(QStringLiteral("5%, 5%, 60%, 30%"));
    int n = 1;
    for (const AttachedFiles::Entry& entry : *entries) {
        // The row id travels as the row's tag, and select() reads it back; the number shown is
        // only a running count from 1.
        m_list->addRow({QString(), QString::number(n++), entry.nombre, shownDate(entry.creacion)},
                       QString::number(entry.id), Pictures::creado());
    }
}

void AttachedFilesBlock::select(int row)
{
    // A negative index stands for no row, as listAndSelectLast() computes for an empty list: 0 - 1
    // = -1.
    if (row < 0)
        return;
    // Clearing first keeps the previous picture from staying up when the new thumbnail cannot be
    // shown.
    m_preview->clear();
    m_export->show();
    m_delete->show();
    m_currentId = m_list->rowTag(row).toString();
    Mostrar();
}

void AttachedFilesBlock::Mostrar()
{
    if (m_currentId.isEmpty())
        return;
    // The id is kept as text so that empty can mean nothing selected; the calls into AttachedFiles
    // need it as a number.
    const qint64 id = m_currentId.toLongLong();
    if (m_opcion == QLatin1String("3")) {
        const std::optional<QString> movie = AttachedFiles::name(id);
        if (!movie)
            return;
        m_preview->hide();
        m_preview->move(AwayPlace);
        m_player->move(PreviewPlace);
        m_player->show();
        // The row names only the copy, so the path is put together from the videos folder and the
        // bare file name.
        m_player->play(QDir(AttachedFiles::videosFolder()).filePath(QFileInfo(*movie).fileName()));
        return;
    }
    // Hiding is enough here, since changing the kind has already stopped the player through
    // Lista() and clearPreview().
    m_player->hide();
    m_player->move(AwayPlace);
    m_preview->move(PreviewPlace);
    m_preview->show();
    const QImage picture = AttachedFiles::thumbnail(id);
    if (picture.isNull()) {
        platform::dialogs().MsgBox(QStringLiteral("Error al abrir el documento."));
        return;
    }
    // PictureFit has already worked out the target size from the picture and the label, so the
    // scaling itself can ignore the aspect ratio.
    m_preview->setPixmap(QPixmap::fromImage(picture.scaled(PictureFit::size(picture.size(), m_preview->size()),
                                                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void AttachedFilesBlock::listAndSelectLast()
{
    Lista(m_opcion);
    // The query sorts by ascending ID, which normally puts the row just attached at the bottom.
    // Selecting it also opens its preview.
    m_list->selectRow(m_list->rowCount() - 1);
}

void AttachedFilesBlock::Abrir()
{
    // Tested before the chooser opens, so nobody picks a file that could not be assigned to a
    // patient.
    if (m_patientId.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Antes de continuar, selecciona un paciente."));
        return;
    }
    const bool pdf = m_opcion == QLatin1String("1");
    platform::Dialogs::FileChoice choice;
    choice.nameFilters = {pdf ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("JPEG (*.jpg *.jpeg)")};
    const QString path = platform::openFile(pdf ? platform::FileKind::Documents : platform::FileKind::Pictures, choice);
    // An empty path means no file was chosen, so the list and the selection stay as they were.
    if (path.isEmpty())
        return;
    const AttachedFiles::Outcome outcome = AttachedFiles::attach(m_patientId, m_opcion.toInt(), path);
    if (!outcome.ok()) {
        platform::dialogs().MsgBox(outcome.message);
        return;
    }
    listAndSelectLast();
}

void AttachedFilesBlock::Videos()
{
    if (m_patientId.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Antes de continuar, selecciona un paciente."));
        return;
    }
    platform::Dialogs::FileChoice choice;
    choice.nameFilters = {QStringLiteral("MP4 (*.mp4)")};
    const QString path = platform::openFile(platform::FileKind::Pictures, choice);
    if (path.isEmpty())
        return;
    const AttachedFiles::Outcome outcome = AttachedFiles::attachVideo(m_patientId, path);
    if (!outcome.ok()) {
        platform::dialogs().MsgBox(outcome.message);
        return;
    }
    listAndSelectLast();
}

void AttachedFilesBlock::Exportar()
{
    // Videos already lie as plain files in their folder, so the folder is shown and nothing is
    // copied to the Desktop.
    if (m_opcion == QLatin1String("3")) {
        if (!QFileInfo(AttachedFiles::videosFolder()).isDir()) {
            platform::dialogs().MsgBox(QStringLiteral("No existe la carpeta."));
            return;
        }
        platform::desktop().showFolder(AttachedFiles::videosFolder());
        return;
    }
    if (m_currentId.isEmpty())
        return;
    QString written;
    // The kind decides which suffixes the exported name may keep: for a PDF only "pdf", for a
    // photo those of the picture decoder.
    const AttachedFiles::Outcome outcome = AttachedFiles::exportToDesktop(
        m_currentId.toLongLong(), m_opcion == QLatin1String("1") ? AttachedFiles::Pdf : AttachedFiles::Photo, &written);
    if (!outcome.ok()) {
        platform::dialogs().MsgBox(outcome.message);
        return;
    }
    // At this point the export has succeeded, so the message concerns only the opening; the
    // written file stays on the Desktop.
    if (!platform::desktop().openFile(written))
        platform::dialogs().MsgBox(AttachmentFile::notOpenedMessage(written));
}

void AttachedFilesBlock::Eliminar()
{
    if (m_currentId.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Antes de continuar, selecciona un archivo."));
        return;
    }
    if (!DeleteConfirmation::ask(QStringLiteral("¿Deseas eliminar el archivo seleccionado?"),
                                 QStringLiteral("El archivo se eliminara permanentemente.")))
        return;
    // The kind goes along because only a video has a copy on disk to delete with its row.
    const AttachedFiles::Outcome outcome = AttachedFiles::remove(m_currentId.toLongLong(), m_opcion.toInt());
    if (!outcome.ok())
        platform::dialogs().MsgBox(outcome.message);
    // The selection is dropped even when the delete failed, so another attempt has to start from a
    // newly selected row.
    m_currentId.clear();
    Lista(m_opcion);
}
