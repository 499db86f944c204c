#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

class QLineEdit;
class RecordSet;

// The picture of one attachment slot: the stored file as a picture stretched to the slot, the
// drop-here placeholder for an empty slot, or nothing after the page is cleared.
class AttachmentCanvas : public QWidget {
    Q_OBJECT
public:
    AttachmentCanvas(const QString& objectName, QWidget* parent = nullptr);

    // Stretches `picture` to the canvas's current size, without keeping its proportions.
    void showPicture(const QPixmap& picture);
    void showEmptySlot();
    void clearBackdrop();

    const QPixmap& backdrop() const { return m_backdrop; }
    bool showsEmptySlot() const { return m_emptySlot; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_backdrop;
    bool m_emptySlot = false;
};

// The five attachment slots of a clinical history or a progress note: their canvases side by
// side and the hidden fields that hold their file names (doc1 … doc5 and doc1n … doc5n of the
// paciente or ne row). The prefix names the controls: "hc" gives hc_doc_1 … and hc_doc_name1 ….
class AttachmentSlots : public QWidget {
    Q_OBJECT
public:
    static constexpr int Count = 5;

    explicit AttachmentSlots(const QString& prefix, QWidget* parent = nullptr);

    void showNames(const RecordSet& row);
    void showPictures(const RecordSet& row);
    void clear();

    AttachmentCanvas* canvas(int slot) const { return m_canvases[slot]; }
    QLineEdit* nameField(int slot) const { return m_names[slot]; }

private:
    std::array<AttachmentCanvas*, Count> m_canvases{};
    std::array<QLineEdit*, Count> m_names{};
};
