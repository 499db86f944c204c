/*
 * A window that shows the folder of the open database and makes a backup copy of it in the
 * background. Pressing the button asks for a target, has the database prepare a BackgroundBackup,
 * joins that to a progress dialog and starts it; backupEnded then takes both down and reports. A
 * running copy is held in m_running and its dialog in m_progress, and the button stays disabled
 * while they exist, so one window runs one copy at a time.
 */
#include "database/Respaldo.h"

#include "app/DataFolders.h"
#include "database/BackgroundBackup.h"
#include "database/QelDatabase.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/FileChoosers.h"
#include "platform/Folders.h"
#include "platform/ProgressDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// Keeps a reference to the database, which must outlive the window. Qt::Window makes it a window
// of its own even when it has a parent.
Respaldo::Respaldo(QelDatabase& database, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_database(database)
{
    setObjectName(QStringLiteral("Respaldo"));
    setWindowTitle(QStringLiteral("Copia de seguridad"));

    auto* title = new QLabel(QStringLiteral("Copia de seguridad"), this);
    title->setObjectName(QStringLiteral("Titulo"));
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    title->setFont(titleFont);

    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("Cerrar"));
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &QToolButton::pressed, this, &QWidget::close);

    m_folderCaption = new QLabel(this);
    m_folderPath = new QLabel(this);
    m_folderPath->setObjectName(QStringLiteral("RutaCarpeta"));
    m_folderPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_folderPath->setWordWrap(true);

    m_openFolder = new QToolButton(this);
    m_openFolder->setObjectName(QStringLiteral("AbrirCarpeta"));
    m_openFolder->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_openFolder->setIconSize(QSize(32, 32));
    m_openFolder->setAutoRaise(true);
    m_openFolder->setCursor(Qt::PointingHandCursor);
    m_openFolder->setToolTip(QStringLiteral("Abrir carpeta"));
    // The folder is worked out at each press, so the button follows the database in use and copes
    // with a folder removed since the window was shown.
    connect(m_openFolder, &QToolButton::pressed, this, [this] {
        if (!platform::desktop().showFolder(dataFolder()))
            platform::dialogs().MsgBox(QStringLiteral("No existe la carpeta."));
    });

    m_backup = new QPushButton(QStringLiteral("Crear copia de seguridad"), this);
    m_backup->setObjectName(QStringLiteral("BotonRespaldo"));
    connect(m_backup, &QPushButton::clicked, this, &Respaldo::Respaldar);

    auto* header = new QHBoxLayout;
    header->addWidget(title, 1);
    header->addWidget(m_close, 0, Qt::AlignTop);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_openFolder, 0, Qt::AlignTop);
    folderRow->addWidget(m_folderPath, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_folderCaption);
    layout->addLayout(folderRow);
    layout->addStretch(1);
    layout->addWidget(m_backup, 0, Qt::AlignRight);
    resize(460, 220);
}

// Shows the one shared window, creating it on first use or after it was deleted, when the QPointer
// has turned null. The database passed is used only on creation; an existing window keeps the one
// it has. Closing the window merely hides it, so a copy under way goes on.
Respaldo& Respaldo::showShared(QelDatabase& database)
{
    static QPointer<Respaldo> shared;
    if (!shared) {
        shared = new Respaldo(database);
        // A copy under way ends with the application, cancelled or checked to its end: its thread
        // never outlives it.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, QCoreApplication::instance(),
                         [] { delete shared.data(); });
    }
    shared->show();
    shared->raise();
    shared->activateWindow();
    return *shared;
}

void Respaldo::showEvent(QShowEvent* event)
{
    // Refreshed at every show, since the shared window is reused and the folder may have changed
    // in the meantime.
    showDataFolder();
    QWidget::showEvent(event);
}

QString Respaldo::dataFolder() const
{
    return QFileInfo(m_database.FilePath()).absolutePath();
}

// The folder of the database in use: start-up keeps a practice under Documents when it cannot
// move it to "Google Drive".
void Respaldo::showDataFolder()
{
    const QString folder = dataFolder();
    // Comparing QFileInfo objects rather than strings follows the file system's rules on case, so
    // a path spelled differently can still match.
    const bool onGoogleDrive = QFileInfo(folder) == QFileInfo(DataFolders::underGoogleDrive());
    m_folderCaption->setText(onGoogleDrive ? QStringLiteral("Carpeta de datos en Google Drive:")
                                           : QStringLiteral("Carpeta de datos:"));
    const bool exists = m_database.IsOpen() && QFileInfo(folder).isDir();
    m_folderPath->setText(exists ? QDir::toNativeSeparators(folder) : QStringLiteral("No existe la carpeta."));
    // Without an open database and an existing folder there is nothing to open, so the button goes
    // and the label says so.
    m_openFolder->setVisible(exists);
}

void Respaldo::Respaldar()
{
    platform::Dialogs::FileChoice choice;
    choice.title = QStringLiteral("Copia de seguridad");
    choice.suggestedName = QelDatabase::FileName;
    choice.nameFilters = {QStringLiteral("SQLite (*.sqlite)")};
    const QString target = platform::saveFile(platform::FileKind::Backups, choice);
    // An empty path means no target was chosen; the method ends without a message.
    if (target.isEmpty())
        return;
    QString failure;
    m_running = m_database.prepareBackup(target, &failure);
    // No object means the backup could not be prepared, and failure holds the reason. Nothing has
    // been disabled or shown yet, so there is nothing to undo.
    if (!m_running) {
        platform::dialogs().MsgBox(failure);
        return;
    }
    // A second click would replace m_running while its copy is still going. backupEnded enables
    // the button again.
    m_backup->setEnabled(false);
    m_progress = std::make_unique<platform::ProgressDialog>(this, QStringLiteral("Copia de seguridad"),
                                                            QStringLiteral("Copiando la base de datos…"), true);
    connect(m_progress.get(), &platform::ProgressDialog::cancelled, m_running.get(), &BackgroundBackup::cancel);
    connect(m_running.get(), &BackgroundBackup::progressed, m_progress.get(), &platform::ProgressDialog::setPercent);
    // With the dialog as context, this connection ends when the dialog is destroyed, so the lambda
    // does not run on a null m_progress. From the checking stage on, the copy can no longer be
    // cancelled.
    connect(m_running.get(), &BackgroundBackup::checking, m_progress.get(), [this] {
        m_progress->forbidCancel();
        m_progress->setText(QStringLiteral("Comprobando la copia…"));
    });
    connect(m_running.get(), &BackgroundBackup::finished, this, &Respaldo::backupEnded);
    // Started only after all signals are connected, so that an early end or progress report is not
    // missed.
    m_running->start();
}

void Respaldo::backupEnded(bool stored, const QString& failure, bool cancelled)
{
    // The window is back in its idle state before a message appears, so another backup can be
    // started afterwards whatever the outcome.
    m_progress.reset();
    m_running.reset();
    m_backup->setEnabled(true);
    // A stored copy is reported even if cancelling was asked for too late. A cancelled one ends
    // silently, and anything else shows its reason.
    if (stored)
        platform::dialogs().MsgBox(QStringLiteral("Backup finished."));
    else if (!cancelled)
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + failure);
}

// Defined here because destroying the owned backup and dialog needs their complete types, which
// this file includes.
Respaldo::~Respaldo() = default;
