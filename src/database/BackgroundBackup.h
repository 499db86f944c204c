#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>

class QThread;

// A backup of the practice written away from the window's thread, on a connection of its own
// that reads the practice as it stood when the copy began: the window goes on drawing, and
// storing, meanwhile. It says how far the copy is; cancelled before the copy is put in place, it
// leaves no copy and the target as it was. Destroying it cancels it and waits for its thread.
class BackgroundBackup : public QObject {
    Q_OBJECT
public:
    // The copy of `practiceFile` (keyed with `key`) into `targetFile`, ready to start.
    BackgroundBackup(const QString& practiceFile, const QByteArray& key, const QString& targetFile, QObject* parent = nullptr);
    ~BackgroundBackup() override;

    // Starts the copy; its signals may come at once.
    void start();

    // Stops the copy as soon as the part under way is written; once the copy is being checked
    // under its final name, it runs to its end.
    void cancel();
    bool isRunning() const;

signals:
    // How much of the practice is copied, 0 to 100.
    void progressed(int percent);
    // The copy is written and is being checked; it can no longer be cancelled.
    void checking();
    // The copy is in place and checked (stored), or why not; a cancelled copy says neither.
    void finished(bool stored, const QString& failure, bool cancelled);

private:
    void run();

    const QString m_practiceFile;
    const QByteArray m_key;
    const QString m_targetFile;
    std::atomic_bool m_cancelled{false};
    QThread* m_thread = nullptr;
};
