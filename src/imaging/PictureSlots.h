#pragma once

#include "mainwindow/PanelState.h"

#include <QList>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <array>

class IconButton;
class PictureSlotCanvas;

// The ten picture slots of an imaging report in two rows of five, each a canvas with its insert,
// view, export and delete buttons underneath. The buttons and canvases only report what the
// user did; the page decides.
class PictureSlots : public QWidget {
    Q_OBJECT
public:
    static constexpr int Count = PanelState::PictureSlots;

    explicit PictureSlots(QWidget* parent = nullptr);

    PictureSlotCanvas* canvas(int slot) const { return m_canvases[slot]; }

    // A filled slot shows its picture and its view, export and delete buttons; an empty one the
    // placeholder without them. The insert button is always there.
    void showPicture(int slot, const QImage& display);
    void showEmptySlot(int slot);
    // A slot whose picture is still being decoded: its buttons as for a filled slot, its canvas
    // blank until showPicture().
    void showPictureToCome(int slot);
    // Every canvas shows nothing; the buttons stay as they are.
    void clearCanvases();

signals:
    // The user pressed a slot's canvas or one of its buttons; sent before what the press asks for.
    void chosen(int slot);
    void insertPressed(int slot);
    void viewPressed(int slot);
    void exportPressed(int slot);
    void deletePressed(int slot);
    void dragWanted(int slot);
    void dropped(int slot, const QMimeData* data);
    // Files dropped on a slot from another application (local files only).
    void filesDropped(int slot, const QList<QUrl>& files);
    void doubleClicked(int slot);

private:
    void setViewExportDeleteVisible(int slot, bool visible);

    std::array<PictureSlotCanvas*, Count> m_canvases{};
    std::array<IconButton*, Count> m_view{};
    std::array<IconButton*, Count> m_export{};
    std::array<IconButton*, Count> m_delete{};
};
