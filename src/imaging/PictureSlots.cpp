/*
 * Builds a grid of cells, each a canvas above a row of four buttons, and forwards what happens in
 * a cell as a signal carrying the slot's index. The arrays keep the canvas and the three buttons
 * that can be hidden; the insert button needs no later access and is reached only through its
 * connections. The show calls change a canvas and its buttons together, so that the two agree
 * about whether the slot holds a picture. An index is used unchecked and must lie between 0 and
 * Count - 1.
 */
#include "imaging/PictureSlots.h"

#include "app/Pictures.h"
#include "imaging/PictureSlotCanvas.h"
#include "widgets/FileDropTarget.h"
#include "widgets/IconButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int ButtonSide = 30;
constexpr int ButtonGap = 10;
constexpr int SlotsPerRow = 5;
} // namespace

PictureSlots::PictureSlots(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(16);
    for (int slot = 0; slot < Count; ++slot) {
        // The names count from 1 while the signals count from 0: slot 0 has the canvas img_1 and
        // the button imgdocin1.
        const QString number = QString::number(slot + 1);
        m_canvases[slot] = new PictureSlotCanvas(QStringLiteral("img_") + number, slot, this);
        const auto button = [this, &number](const char* name, const QPixmap& icon, const char* toolTip) {
            auto* made = new IconButton(QLatin1String(name) + number, icon, QString::fromUtf8(toolTip), this);
            made->setFixedSize(ButtonSide, ButtonSide);
            return made;
        };
        IconButton* insert = button("imgdocin", Pictures::folder_foto(), "Insertar Documento");
        m_view[slot] = button("imgdocview", Pictures::mostrar_c(), "Ver Documento");
        m_export[slot] = button("imgdocexp", Pictures::export_(), "Exportar Documento");
        m_delete[slot] = button("imgdocdel", Pictures::quitar_foto(), "Eliminar Documento");
        setViewExportDeleteVisible(slot, false);

        // Qt calls slots in the order they were connected, so chosen, connected first, is sent
        // before insertPressed and the other requests of the same press.
        for (IconButton* each : {insert, m_view[slot], m_export[slot], m_delete[slot]})
            connect(each, &IconButton::pressed, this, [this, slot] { emit chosen(slot); });
        connect(m_canvases[slot], &PictureSlotCanvas::pressed, this, [this, slot] { emit chosen(slot); });
        connect(insert, &IconButton::pressed, this, [this, slot] { emit insertPressed(slot); });
        connect(m_view[slot], &IconButton::pressed, this, [this, slot] { emit viewPressed(slot); });
        connect(m_export[slot], &IconButton::pressed, this, [this, slot] { emit exportPressed(slot); });
        connect(m_delete[slot], &IconButton::pressed, this, [this, slot] { emit deletePressed(slot); });
        connect(m_canvases[slot], &PictureSlotCanvas::dragWanted, this, [this, slot] { emit dragWanted(slot); });
        connect(m_canvases[slot], &PictureSlotCanvas::dropped, this,
                [this, slot](const QMimeData* data) { emit dropped(slot, data); });
        connect(m_canvases[slot], &PictureSlotCanvas::doubleClicked, this, [this, slot] { emit doubleClicked(slot); });
        // Files from other applications are taken here; a picture dragged between slots goes on
        // to the canvas.
        auto* files = new FileDropTarget(m_canvases[slot], FileDropTarget::OtherDrops::LeftToTarget);
        connect(files, &FileDropTarget::filesDropped, this,
                [this, slot](const QList<QUrl>& dropped) { emit filesDropped(slot, dropped); });

        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(ButtonGap);
        for (IconButton* each : {insert, m_view[slot], m_export[slot], m_delete[slot]})
            buttons->addWidget(each);
        buttons->addStretch(1);
        auto* cell = new QVBoxLayout;
        cell->setSpacing(10);
        cell->addWidget(m_canvases[slot]);
        cell->addLayout(buttons);
        // Slot 7 lands in row 1, column 2, as 7 / 5 is 1 and 7 % 5 is 2.
        grid->addLayout(cell, slot / SlotsPerRow, slot % SlotsPerRow);
    }
    // The row and the column after the last cells take up the spare room, which keeps the cells
    // together at the top left.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(SlotsPerRow, 1);
}

void PictureSlots::showPicture(int slot, const QImage& display)
{
    m_canvases[slot]->showPicture(display);
    setViewExportDeleteVisible(slot, true);
}

void PictureSlots::showEmptySlot(int slot)
{
    m_canvases[slot]->showEmptySlot();
    setViewExportDeleteVisible(slot, false);
}

// The canvas counts as not filled meanwhile, so no drag can start from it although the buttons are
// there.
void PictureSlots::showPictureToCome(int slot)
{
    m_canvases[slot]->clearBackdrop();
    setViewExportDeleteVisible(slot, true);
}

void PictureSlots::clearCanvases()
{
    for (PictureSlotCanvas* canvas : m_canvases)
        canvas->clearBackdrop();
}

// The buttons keep their place in the row while hidden, so the insert button never moves.
void PictureSlots::setViewExportDeleteVisible(int slot, bool visible)
{
    for (IconButton* button : {m_export[slot], m_delete[slot], m_view[slot]}) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->setVisible(visible);
    }
}
