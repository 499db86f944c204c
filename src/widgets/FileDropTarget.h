#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class QWidget;

// Makes a widget take files dropped on it from the desktop: any file, as the drop brings it.
// Drops without files are refused, or left to the widget's own handlers when it takes drags of
// its own.
class FileDropTarget : public QObject {
    Q_OBJECT
public:
    enum class OtherDrops { Refused, LeftToTarget };

    // Watches `target` (for a scroll area, its viewport) for the life of `target`.
    explicit FileDropTarget(QWidget* target, OtherDrops others = OtherDrops::Refused);

signals:
    // The dropped items that are local files, in the order the drag carries them.
    void filesDropped(const QList<QUrl>& files);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OtherDrops m_others;
};
