#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QPushButton;
class QelDatabase;

// The backup window: copies the open database into a file the user chooses, and shows the data
// folder in use, saying when it is the one in the "Google Drive" folder.
class Respaldo : public QWidget {
    Q_OBJECT
public:
    explicit Respaldo(QelDatabase& database, QWidget* parent = nullptr);

    // Shows the one shared window, creating it on first use; returns at once.
    static Respaldo& showShared(QelDatabase& database);

    // Asks for the target file and writes the copy there.
    void Respaldar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString dataFolder() const;
    void showDataFolder();

    QelDatabase& m_database;
    QLabel* m_folderCaption;
    QLabel* m_folderPath;
    QToolButton* m_openFolder;
    QPushButton* m_backup;
    QToolButton* m_close;
};
