#include "history/AttachmentSlots.h"

#include "app/Pictures.h"
#include "database/RecordSet.h"
#include "history/HistoryControls.h"

#include <QHBoxLayout>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>

namespace {
constexpr int CanvasSize = 150;

QString fileColumn(int slot)
{
    return QStringLiteral("doc%1").arg(slot + 1);
}

// Decoded straight to the slot's size: a photo of several megapixels is never held whole.
QImage decodedAtSlotSize(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return {};
    reader.setScaledSize(QSize(CanvasSize, CanvasSize));
    return reader.read();
}
} // namespace

AttachmentCanvas::AttachmentCanvas(const QString& objectName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setFixedSize(CanvasSize, CanvasSize);
}

void AttachmentCanvas::showPicture(const QPixmap& picture)
{
    m_backdrop = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_emptySlot = false;
    update();
}

void AttachmentCanvas::showEmptySlot()
{
    showPicture(Pictures::soltar2());
    m_emptySlot = true;
}

void AttachmentCanvas::clearBackdrop()
{
    m_backdrop = QPixmap();
    m_emptySlot = false;
    update();
}

void AttachmentCanvas::paintEvent(QPaintEvent*)
{
    if (m_backdrop.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_backdrop);
}

AttachmentSlots::AttachmentSlots(const QString& prefix, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int slot = 0; slot < Count; ++slot) {
        m_canvases[slot] = new AttachmentCanvas(QStringLiteral("%1_doc_%2").arg(prefix).arg(slot + 1), this);
        layout->addWidget(m_canvases[slot]);
        m_names[slot] = HistoryControls::hiddenField(QStringLiteral("%1_doc_name%2").arg(prefix).arg(slot + 1), this);
    }
    layout->addStretch(1);
}

void AttachmentSlots::showNames(const RecordSet& row)
{
    for (int slot = 0; slot < Count; ++slot)
        m_names[slot]->setText(row.Text(fileColumn(slot) + QLatin1Char('n')));
}

void AttachmentSlots::showPictures(const RecordSet& row)
{
    for (int slot = 0; slot < Count; ++slot) {
        // A PDF, or bytes that do not decode, show as an empty slot; the stored file is untouched.
        const QImage picture = decodedAtSlotSize(row.Bytes(fileColumn(slot)));
        if (picture.isNull())
            m_canvases[slot]->showEmptySlot();
        else
            m_canvases[slot]->showPicture(QPixmap::fromImage(picture));
    }
}

void AttachmentSlots::clear()
{
    for (int slot = 0; slot < Count; ++slot) {
        m_names[slot]->clear();
        m_canvases[slot]->clearBackdrop();
    }
}
