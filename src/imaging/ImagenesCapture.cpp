// The capture import of the imaging page: the pictures the capture application leaves in the
// folder "temporales" of the desktop, loaded all at once into the report shown or one at a time
// through the capture thumbnails, and the launcher of the capture application.
#include "imaging/ImagenesPage.h"

#include "app/App.h"
#include "app/PictureDecoder.h"
#include "app/PictureFilePreview.h"
#include "app/WorkWithProgress.h"
#include "imaging/CaptureFolder.h"
#include "imaging/CaptureImport.h"
#include "imaging/ImagingReportRow.h"
#include "imaging/PictureCanvas.h"
#include "imaging/PictureSlotCanvas.h"
#include "imaging/PictureSlots.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "settings/PreferenciasPage.h"
#include "widgets/RecordList.h"

#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>

#include <algorithm>

namespace {

// The capture list holds at most this many pictures; only the first ten reach a slot.
constexpr int MostCaptures = 101;

// The import rewrites all ten slots: pictures already there go only when the user says so.
bool replacingPicturesAllowed(const std::array<SlotPicture, PanelState::PictureSlots>& held)
{
    if (std::none_of(held.begin(), held.end(), [](const SlotPicture& slot) { return slot.holdsPicture(); }))
        return true;
    using platform::Dialogs;
    const Dialogs::Confirmation question{
        .message = QStringLiteral("¿Deseas reemplazar las imágenes del documento?"),
        .explanation = QStringLiteral("Las imágenes actuales se reemplazarán por las de la carpeta temporales."),
        .actionCaption = QStringLiteral("Reemplazar"),
        .cancelCaption = QStringLiteral("Cancelar"),
        .alternateCaption = {}, // no third button
        .icon = Dialogs::Icon::Warning,
        .defaultAnswer = Dialogs::Answer::Cancel, // Return never replaces
    };
    return platform::dialogs().confirm(question) == Dialogs::Answer::Action;
}

} // namespace

void ImagenesPage::Canvas111_MouseDown()
{
    if (!reportShown())
        return;
    CaptureFolder::ensure();
    const QStringList files = CaptureFolder::files();
    CaptureImport import;
    // Camera pictures take seconds to decode and encode: the window draws meanwhile, and what the
    // user types waits for the import.
    WorkWithProgress::run(QStringLiteral("Importar imágenes"), QStringLiteral("Leyendo las imágenes de la carpeta temporales…"),
                          [&] { import = CaptureImport::read(files, SlotCount, MostCaptures, StoredQuality); });
    const QString leftOut = import.leftOutMessage();
    // Nothing to import asks nothing and changes nothing, what was typed included.
    if (import.slotted.isEmpty()) {
        platform::dialogs().MsgBox(leftOut.isEmpty() ? QStringLiteral("No hay imágenes en la carpeta temporales.") : leftOut);
        return;
    }
    if (!replacingPicturesAllowed(m_panel.state().Foto))
        return;
    // What was typed on the page is stored first: the reload at the end would drop it.
    if (!ImagenesGuardar())
        return;
    showSubPage(1);
    for (int slot = 0; slot < SlotCount; ++slot) {
        picture(slot) = SlotPicture{slot < import.slotted.size() ? std::exchange(import.slotted[slot], {}) : QByteArray(), true, false};
        m_newNames[slot] = QStringLiteral("Foto%1.jpg").arg(slot + 1);
    }
    import.slotted.clear();
    storeChanges(true);
    reselectShownReport();
    m_captures->clear();
    m_captures->addItems(import.listed);
    if (!leftOut.isEmpty())
        platform::dialogs().MsgBox(leftOut);
}

void ImagenesPage::Canvas112_MouseDown()
{
    m_preview->showPicture(QImage());
    std::optional<RecordSet> config = app().QelDB.BuscarConfig(QStringLiteral("1"));
    const QString name = config && config->HasColumn(QStringLiteral("patch_app"))
        ? config->Text(QStringLiteral("patch_app"))
        : QString();
    if (name.isEmpty()) {
        platform::Dialogs::Confirmation question;
        question.message = QStringLiteral("No exite una App predeterminada.");
        question.explanation = QStringLiteral("¿Desea establecer ahora el nombre de la App?");
        question.actionCaption = QStringLiteral("Si");
        question.cancelCaption = QStringLiteral("No");
        question.icon = platform::Dialogs::Icon::Question;
        if (platform::dialogs().confirm(question) == platform::Dialogs::Answer::Action
            && m_panel.showPage(PageIndex::Preferencias))
            m_panel.preferencias().showReturnIcon(PreferenciasPage::ReturnTo::Imagenes);
        return;
    }
    if (!platform::desktop().launchApplication(name)) {
        platform::dialogs().MsgBox(QStringLiteral("No se pudo abrir la App de captura de video."));
        return;
    }
    // The pictures of an earlier capture go to the trash, so that the next import finds only new ones.
    CaptureFolder::trashJpgFiles();
    m_captures->clear();
    m_previewName->clear();
    for (const QString& file : CaptureFolder::files()) {
        if (PictureDecoder::isJpegFile(file))
            m_captures->addItem(QFileInfo(file).fileName());
    }
}

// The file of the chosen capture, when the row names a JPEG picture of the capture folder.
static QString chosenCaptureFile(const QListWidget* captures)
{
    const QList<QListWidgetItem*> chosen = captures->selectedItems();
    const QString name = chosen.isEmpty() ? QString() : QFileInfo(chosen.first()->text()).fileName();
    if (name.isEmpty() || !CaptureFolder::exists())
        return QString();
    const QString file = QDir(CaptureFolder::path()).filePath(name);
    return QFileInfo(file).isFile() ? file : QString();
}

void ImagenesPage::ListboxCaptura_Change()
{
    const QString file = chosenCaptureFile(m_captures);
    if (file.isEmpty())
        return;
    // Until the chosen capture shows, the preview shows nothing, so that nothing else is dragged.
    m_preview->showPicture(QImage());
    m_previewName->clear();
    m_capturePreview->read(file, m_preview->size());
}

void ImagenesPage::showCapturePreview(const QString& path, const QImage& preview)
{
    if (preview.isNull() || path != chosenCaptureFile(m_captures))
        return;
    m_preview->showPicture(preview);
    m_previewName->setText(QFileInfo(path).fileName());
}

void ImagenesPage::CanvasPreview_MouseDown()
{
    if (m_captures->selectedItems().isEmpty() || m_preview->picture().isNull())
        return;
    auto* drag = new QDrag(m_preview);
    auto* data = new QMimeData;
    data->setImageData(m_preview->picture());
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

// The capture chosen in the list goes into the slot as a file chosen for it would, decoded and
// encoded away from the window's thread.
void ImagenesPage::placeCapture(int slot)
{
    if (!reportShown())
        return;
    const QString file = chosenCaptureFile(m_captures);
    if (!file.isEmpty())
        takePictureFile(slot, file, m_thumbnails[slot]);
}
