#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class QWidget;

// Makes a widget take files dropped on it from the desktop: any file, as the drop brings it;
// drops without files are refused.
class FileDropTarget : public QObject {
    Q_OBJECT
public:
    // Watches `target` (for a scroll area, its viewport) for the life of `target`.
    explicit FileDropTarget(QWidget* target);

signals:
    // The dropped items that are local files, in the order the drag carries them.
    void filesDropped(const QList<QUrl>& files);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
