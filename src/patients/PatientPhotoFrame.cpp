#include "patients/PatientPhotoFrame.h"

#include "app/Pictures.h"
#include "widgets/IconButton.h"
#include "widgets/PictureFit.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>

namespace {

// The first local file a drag carries; empty when it carries none.
QString firstFile(const QMimeData* data)
{
    // Only the first address counts: a drag whose first item is a web link gives the empty text
    // even when a local file follows.
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    return !urls.isEmpty() && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

} // namespace

// Sibling widgets stack in order of creation, so the featured mark and the delete icon lie above
// the mask.
PatientPhotoFrame::PatientPhotoFrame(QWidget* parent)
    : QWidget(parent)
    , m_mask(new QLabel(this))
    , m_featured(new QLabel(this))
    , m_delete(new IconButton(QStringLiteral("FotoEliminar"), Pictures::eliminar_c(), QStringLiteral("Eliminar Foto"), this))
{
    setObjectName(QStringLiteral("pfoto"));
    setFixedSize(FrameSize);
    setAcceptDrops(true);

    // The mask lies over the whole photo and lets drops and clicks through to the frame.
    m_mask->setObjectName(QStringLiteral("pfoto2"));
    m_mask->setPixmap(Pictures::FotoMask());
    m_mask->setGeometry(rect());
    m_mask->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_featured->setObjectName(QStringLiteral("Destacado"));
    m_featured->setPixmap(Pictures::destacado_png());
    // With a frame 171 wide the mark starts at x = 147 and ends flush with the right edge.
    m_featured->setGeometry(FrameSize.width() - 24, 0, 24, 24);
    m_featured->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_featured->hide();

    m_delete->setGeometry(0, FrameSize.height() - 30, 30, 30);
    connect(m_delete, &IconButton::pressed, this, &PatientPhotoFrame::deletePressed);

    showNoPhoto();
}

void PatientPhotoFrame::showPhoto(const QImage& photo)
{
    // PictureFit has already worked out the target size, so the scaling must hit exactly that size
    // and not fit the proportions a second time.
    setBackdrop(QPixmap::fromImage(
        photo.scaled(PictureFit::size(photo.size(), FrameSize), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void PatientPhotoFrame::showNoPhoto()
{
    setBackdrop(Pictures::usuariodefault());
}

// The picture of a patient without a photo is the one shared picture, told apart by identity.
bool PatientPhotoFrame::showsPhoto() const
{
    return m_backdrop.cacheKey() != Pictures::usuariodefault().cacheKey();
}

void PatientPhotoFrame::setFeatured(bool featured)
{
    m_featured->setVisible(featured);
}

void PatientPhotoFrame::setBackdrop(const QPixmap& backdrop)
{
    m_backdrop = backdrop;
    // showsPhoto reads m_backdrop, so the new picture has to be assigned before this line.
    m_delete->setVisible(showsPhoto());
    update();
}

void PatientPhotoFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Without acceptance here Qt delivers no drop event for the drag.
    if (!firstFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void PatientPhotoFrame::dropEvent(QDropEvent* event)
{
    const QString path = firstFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    emit fileDropped(path);
}

void PatientPhotoFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PictureFit::draw(painter, rect(), m_backdrop);
}
