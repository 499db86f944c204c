#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QPushButton;
class QelDatabase;

// The backup window: copies the open database into a file the user chooses, and shows where
// the data folder in the "Google Drive" folder is.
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
    void showDataFolder();

    QelDatabase& m_database;
    QLabel* m_folderPath;
    QToolButton* m_openFolder;
    QPushButton* m_backup;
    QToolButton* m_close;
};
