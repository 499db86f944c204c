#pragma once

#include "history/AttachmentFamily.h"

#include <QList>
#include <QPixmap>
#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>

class IconButton;
class LatestQuery;
class QLineEdit;
class RecordSet;
struct QueryRows;

// The picture of one attachment slot: the stored file as a picture fitted into the slot, the
// drop-here placeholder for an empty slot, or nothing after the page is cleared. It draws its
// backdrop and nothing else.
class AttachmentCanvas : public QWidget {
    Q_OBJECT
public:
    AttachmentCanvas(const QString& objectName, QWidget* parent = nullptr);

    // Shows `picture` fitted into the canvas in its own proportions and centred; a picture larger
    // than the canvas is kept reduced to fit it.
    void showPicture(const QPixmap& picture);
    // The placeholder fitted to the canvas, as a record without a file shows it.
    void showEmptySlot();
    // The shared placeholder itself, at its own size, as a deleted file leaves the slot.
    void showPlaceholder();
    void clearBackdrop();

    const QPixmap& backdrop() const { return m_backdrop; }
    bool showsEmptySlot() const { return m_emptySlot; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_backdrop;
    bool m_emptySlot = false;
};

// The five attachment slots of a clinical history or a progress note: each a canvas that takes
// dropped files, a hidden field with the file's name and the buttons insert, view, export and
// delete, over the cells docN and docNn of the record's row. Every action addresses the record
// the page shows, as `recordKey` names it; without one nothing is written.
class AttachmentSlots : public QWidget {
    Q_OBJECT
public:
    static constexpr int Count = 5;
    enum class Button { Insert, View, Export, Delete };

    AttachmentSlots(AttachmentFamily family, std::function<QString()> recordKey, QWidget* parent = nullptr);

    // Each slot's name and picture from the record's row `rowId`: the placeholder where the
    // file is missing or no picture, with the view, export and delete buttons to match.
    void showRecord(const RecordSet& row, qint64 rowId);
    // The same with the names read among the row's other columns. Large files (`largeFiles`: a
    // camera's megabytes perhaps) are read and decoded away from the window's thread and show
    // once they arrive; small ones at once, as within a frame.
    void showRecordReadApart(const QueryRows& names, qint64 rowId, bool largeFiles);
    // Only the names, for a specialty that shows the names and keeps the pictures.
    void showNames(const RecordSet& row);
    // No pictures and no names; the buttons stay as they are.
    void clear();
    // Drops every slot's picture, leaving names and buttons.
    void clearPictures();
    void setExportsEnabled(bool enabled);

    // The slot actions, as the buttons and the canvases run them.
    void dropFiles(int slot, const QList<QUrl>& files);
    void insertDocument(int slot);
    void viewDocument(int slot);
    void exportDocument(int slot);
    void deleteDocument(int slot);

    AttachmentCanvas* canvas(int slot) const { return m_canvases[slot]; }
    QLineEdit* nameField(int slot) const { return m_names[slot]; }
    IconButton* button(int slot, Button which) const { return m_buttons[slot][int(which)]; }

signals:
    // A file is about to be stored from a drop: the history stores what was typed first.
    void dropArriving();

private:
    QWidget* buildSlot(int slot);
    // The picture or placeholder of a slot, and its view, export and delete buttons with it.
    void showFilled(int slot, const QPixmap& picture, bool withButtons);
    // `asDeleted`: the shared placeholder itself, as a delete leaves the slot.
    void showEmpty(int slot, bool asDeleted);
    void setFileButtonsVisible(int slot, bool visible);
    void showPictures(const QueryRows& decoded);
    // The row the page shows, or 0 with the family's message shown (when it has one).
    qint64 rowOrRefuse() const;
    // The file's bytes, when it is one that can be stored and shows as a picture; a picture too
    // large to be read is refused with the reason.
    bool readPictureFile(const QString& path, QByteArray* bytes, QPixmap* picture) const;

    const AttachmentFamilyTraits& m_family;
    std::function<QString()> m_recordKey;
    std::array<AttachmentCanvas*, Count> m_canvases{};
    std::array<QLineEdit*, Count> m_names{};
    std::array<std::array<IconButton*, 4>, Count> m_buttons{};
    LatestQuery* m_pictureRead;      // small files, within the window's budget
    LatestQuery* m_largePictureRead; // large files, away from the window's thread
};
