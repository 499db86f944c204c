/*
 * Builds a row of slot widgets for a record's files and shows their pictures by two paths.
 * showRecord() takes the bytes from a row already read and fills the slots at once.
 * showRecordReadApart() blanks the canvases and starts one of two queries, and showPictures()
 * fills the slots when that query finishes. Both paths end in showFilled() or showEmpty(), which
 * change a canvas together with its file buttons. Slots count from 0 in the code but from 1 in
 * column and object names.
 */
#include "history/AttachmentSlots.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "database/LatestQuery.h"
#include "database/RecordSet.h"
#include "history/HistoryControls.h"
#include "history/SlotPictureCache.h"
#include "platform/Dialogs.h"
#include "platform/PictureDecoder.h"
#include "widgets/FileDropTarget.h"
#include "widgets/IconButton.h"
#include "widgets/PageControls.h"
#include "widgets/PictureFit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int CanvasSize = 150;
constexpr int ButtonSize = 30;
constexpr int ButtonStep = 40;

} // namespace

AttachmentCanvas::AttachmentCanvas(const QString& objectName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setFixedSize(CanvasSize, CanvasSize);
}

void AttachmentCanvas::showPicture(const QPixmap& picture)
{
    // A picture that fits both ways is kept as it is: 100 x 80 stays so in the 150 x 150 canvas,
    // while 300 x 100 is too wide and is scaled. The aspect ratio can be ignored here because
    // PictureFit::size() has already worked out the target size.
    m_backdrop = picture.width() <= width() && picture.height() <= height()
        ? picture
        : picture.scaled(PictureFit::size(picture.size(), size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_emptySlot = false;
    update();
}

void AttachmentCanvas::showEmptySlot()
{
    showPicture(Pictures::soltar2());
    // Set after showPicture(), which resets the flag to false.
    m_emptySlot = true;
}

void AttachmentCanvas::showPlaceholder()
{
    // Assigned directly rather than through showPicture(), so the pixmap is not reduced here;
    // fitting is left to paintEvent().
    m_backdrop = Pictures::soltar2();
    m_emptySlot = true;
    update();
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
    PictureFit::draw(painter, rect(), m_backdrop);
}

AttachmentSlots::AttachmentSlots(AttachmentFamily family, std::function<QString()> recordKey, QWidget* parent)
    : QWidget(parent)
    , m_family(traitsOf(family))
    , m_recordKey(std::move(recordKey))
    , m_pictureRead(new LatestQuery(app().QelDB, this))
    , m_largePictureRead(new LatestQuery(app().QelDB, this, LatestQuery::Start::OffWindow))
{
    // Both queries deliver to the same method, so a result pending on one could paint over what
    // the other shows; showRecordReadApart() therefore cancels the one it does not use.
    connect(m_pictureRead, &LatestQuery::finished, this, &AttachmentSlots::showPictures);
    connect(m_largePictureRead, &LatestQuery::finished, this, &AttachmentSlots::showPictures);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    for (int slot = 0; slot < Count; ++slot)
        layout->addWidget(buildSlot(slot));
    layout->addStretch(1);
}

QWidget* AttachmentSlots::buildSlot(int slot)
{
    const QString prefix = QLatin1String(m_family.prefix);
    const int number = slot + 1;
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    m_canvases[slot] = new AttachmentCanvas(QStringLiteral("%1_doc_%2").arg(prefix).arg(number), column);
    layout->addWidget(m_canvases[slot]);
    auto* drops = new FileDropTarget(m_canvases[slot]);
    connect(drops, &FileDropTarget::filesDropped, this, [this, slot](const QList<QUrl>& files) { dropFiles(slot, files); });

    // `which` gives the button's index in m_buttons, so the order of this table sets only the
    // order on screen.
    const struct {
        Button which;
        const char* name;
        const QPixmap& picture;
        const char* toolTip;
        void (AttachmentSlots::*action)(int);
    } buttons[] = {
        {Button::Insert, "docin", Pictures::folder_foto(), "Insertar Documento", &AttachmentSlots::insertDocument},
        {Button::View, "docview", Pictures::mostrar_c(), "Ver Documento", &AttachmentSlots::viewDocument},
        {Button::Export, "docexp", Pictures::export_(), "Exportar Documento", &AttachmentSlots::exportDocument},
        {Button::Delete, "docdel", Pictures::quitar_foto(), "Eliminar Documento", &AttachmentSlots::deleteDocument},
    };
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ButtonStep - ButtonSize);
    for (const auto& kind : buttons) {
        auto* button = new IconButton(QStringLiteral("%1%2%3").arg(prefix, QLatin1String(kind.name)).arg(number), kind.picture,
                                      QLatin1String(kind.toolTip), column);
        button->setFixedSize(ButtonSize, ButtonSize);
        // A new slot has no file yet, so only insert shows until showFilled() brings up the
        // others.
        button->setVisible(kind.which == Button::Insert);
        // The member pointer is copied into the lambda because the table is local to this call; a
        // reference to `kind` would dangle by the time the button is pressed.
        connect(button, &IconButton::pressed, this, [this, slot, action = kind.action] { (this->*action)(slot); });
        m_buttons[slot][int(kind.which)] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    layout->addLayout(row);
    m_names[slot] = HistoryControls::hiddenField(QStringLiteral("%1_doc_name%2").arg(prefix).arg(number), column);
    return column;
}

void AttachmentSlots::showRecord(const RecordSet& row, qint64 rowId)
{
    showNames(row);
    SlotPictureCache pictures(app().QelDB);
    for (int slot = 0; slot < Count; ++slot) {
        const QString column = QStringLiteral("doc%1").arg(slot + 1);
        const QPixmap picture = pictures.picture(QLatin1String(m_family.table), rowId, column, row.Bytes(column),
                                                 m_canvases[slot]->size());
        // A missing file, a PDF without a page or bytes that are no picture show as an empty slot;
        // the stored file is untouched.
        if (picture.isNull())
            showEmpty(slot, false);
        else
            showFilled(slot, picture, true);
    }
}

// The names are filled in at once, while the canvases stay blank until showPictures() receives the
// decoded files.
void AttachmentSlots::showRecordReadApart(const QueryRows& names, qint64 rowId, bool largeFiles)
{
    for (int slot = 0; slot < Count; ++slot)
        PageControls::showText(m_names[slot], names.rows.value(0).value(names.columnIndex(QStringLiteral("doc%1n").arg(slot + 1))));
    clearPictures();
    // The columns are selected in slot order because the decoding step finds each blob by its
    // position. The canvas sizes are copied so that this step, which may run off the window's
    // thread, touches no widget.
    QStringList columns;
    std::array<QSize, Count> sizes;
    for (int slot = 0; slot < Count; ++slot) {
        columns.append(QStringLiteral("doc%1").arg(slot + 1));
        sizes[slot] = m_canvases[slot]->size();
    }
    (largeFiles ? m_pictureRead : m_largePictureRead)->cancel();
    (largeFiles ? m_largePictureRead : m_pictureRead)->run(QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(columns.join(QStringLiteral(", ")), QLatin1String(m_family.table)),
                       {rowId}, [sizes](QueryRows& rows) {
                           // QImage rather than QPixmap, since pixmaps belong to the GUI thread;
                           // showPictures() converts them. Without a row the loop is skipped and
                           // the images stay null.
                           std::array<QImage, Count> pictures;
                           for (int slot = 0; slot < Count && !rows.rows.isEmpty(); ++slot)
                               pictures[slot] = platform::PictureDecoder::decodeWithin(rows.blob(0, slot), sizes[slot]);
                           // Once decoded, the raw file bytes are dropped before the result is
                           // passed on.
                           rows.blobs.clear();
                           rows.shaped = pictures;
                       });
}

void AttachmentSlots::showPictures(const QueryRows& decoded)
{
    if (!decoded.read()) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + decoded.errorMessage);
        return;
    }
    if (decoded.rows.isEmpty())
        return; // the record is gone: the slots stay empty
    // This type must match exactly what the decoding step put into `shaped`; any_cast throws
    // std::bad_any_cast otherwise.
    const auto pictures = std::any_cast<std::array<QImage, Count>>(decoded.shaped);
    for (int slot = 0; slot < Count; ++slot) {
        // As showRecord(): what is no picture shows as an empty slot.
        if (pictures[slot].isNull())
            showEmpty(slot, false);
        else
            showFilled(slot, QPixmap::fromImage(pictures[slot]), true);
    }
}

void AttachmentSlots::showNames(const RecordSet& row)
{
    for (int slot = 0; slot < Count; ++slot)
        PageControls::showText(m_names[slot], row.Text(QStringLiteral("doc%1n").arg(slot + 1)));
}

void AttachmentSlots::clear()
{
    // Cancelled first, so that a read still under way cannot fill the slots after they are
    // emptied.
    m_pictureRead->cancel();
    m_largePictureRead->cancel();
    for (int slot = 0; slot < Count; ++slot)
        m_names[slot]->clear();
    clearPictures();
}

void AttachmentSlots::clearPictures()
{
    for (AttachmentCanvas* canvas : m_canvases)
        canvas->clearBackdrop();
}

void AttachmentSlots::setExportsEnabled(bool enabled)
{
    // Enabled and visible are separate states: setFileButtonsVisible() can hide and show export
    // without undoing this.
    for (int slot = 0; slot < Count; ++slot)
        button(slot, Button::Export)->setEnabled(enabled);
}

// With `withButtons` false the buttons keep their present visibility.
void AttachmentSlots::showFilled(int slot, const QPixmap& picture, bool withButtons)
{
    m_canvases[slot]->showPicture(picture);
    if (withButtons)
        setFileButtonsVisible(slot, true);
}

void AttachmentSlots::showEmpty(int slot, bool asDeleted)
{
    if (asDeleted)
        m_canvases[slot]->showPlaceholder();
    else
        m_canvases[slot]->showEmptySlot();
    setFileButtonsVisible(slot, false);
}

void AttachmentSlots::setFileButtonsVisible(int slot, bool visible)
{
    // Insert is left out so that an empty slot can still take a file.
    for (Button which : {Button::View, Button::Export, Button::Delete})
        button(slot, which)->setVisible(visible);
}
