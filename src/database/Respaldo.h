#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QToolButton;
class QPushButton;
class QelDatabase;
class BackgroundBackup;
namespace platform {
class ProgressDialog;
}

// The backup window: copies the open database into a file the user chooses, and shows the data
// folder in use, saying when it is the one in the "Google Drive" folder.
class Respaldo : public QWidget {
    Q_OBJECT
public:
    explicit Respaldo(QelDatabase& database, QWidget* parent = nullptr);

    // Shows the one shared window, creating it on first use; returns at once.
    static Respaldo& showShared(QelDatabase& database);

    ~Respaldo() override;

    // Asks for the target file and starts the copy there, away from the window's thread, with
    // its progress shown and a Cancel that leaves the target as it was; the outcome is said when
    // it is there.
    void Respaldar();
    // Whether a copy is being written.
    bool isBackingUp() const { return m_running != nullptr; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString dataFolder() const;
    void showDataFolder();
    void backupEnded(bool stored, const QString& failure, bool cancelled);

    QelDatabase& m_database;
    QLabel* m_folderCaption;
    QLabel* m_folderPath;
    QToolButton* m_openFolder;
    QPushButton* m_backup;
    QToolButton* m_close;
    std::unique_ptr<BackgroundBackup> m_running;
    std::unique_ptr<platform::ProgressDialog> m_progress;
};
