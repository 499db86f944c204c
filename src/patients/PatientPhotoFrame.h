#pragma once

#include <QPixmap>
#include <QWidget>

class IconButton;
class QLabel;

// The patient's photo: the picture stretched over the frame, the frame's mask over it, the
// featured mark in the top right corner and, while the frame shows a photo rather than the
// picture of a patient without one, the delete icon at the lower left. A file dropped anywhere
// on the frame is offered through fileDropped, whatever its type.
class PatientPhotoFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize FrameSize{171, 187};

    explicit PatientPhotoFrame(QWidget* parent = nullptr);

    // The photo, fitted into the frame in its own proportions and centred.
    void showPhoto(const QImage& photo);
    // The picture of a patient without a photo.
    void showNoPhoto();
    bool showsPhoto() const;
    const QPixmap& backdrop() const { return m_backdrop; }

    void setFeatured(bool featured);

signals:
    void fileDropped(const QString& path);
    void deletePressed();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setBackdrop(const QPixmap& backdrop);

    QPixmap m_backdrop;
    QLabel* m_mask;
    QLabel* m_featured;
    IconButton* m_delete;
};
