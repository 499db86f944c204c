#include "database/BackgroundBackup.h"

#include "database/EngineMessage.h"
#include "database/KeyedFile.h"
#include "database/QuickCheck.h"
#include "database/SelfContainedCopy.h"

#include <QThread>

#include <sqlcipher/sqlite3.h>

BackgroundBackup::BackgroundBackup(const QString& practiceFile, const QByteArray& key, const QString& targetFile, QObject* parent)
    : QObject(parent)
    , m_practiceFile(practiceFile)
    , m_key(key)
    , m_targetFile(targetFile)
{
    m_thread = QThread::create([this] { run(); });
    m_thread->setObjectName(QStringLiteral("Backup"));
}

void BackgroundBackup::start()
{
    m_thread->start();
}

BackgroundBackup::~BackgroundBackup()
{
    cancel();
    m_thread->wait();
    delete m_thread;
}

void BackgroundBackup::cancel()
{
    m_cancelled = true;
}

bool BackgroundBackup::isRunning() const
{
    return m_thread->isRunning();
}

void BackgroundBackup::run()
{
    QString failure;
    sqlite3* source = KeyedFile::open(m_practiceFile, m_key, KeyedFile::Mode::OpenExisting, &failure);
    if (!source) {
        emit finished(false, failure, false);
        return;
    }
    // One read transaction for the whole copy: the window's stores meanwhile neither restart it
    // nor reach it half.
    sqlite3_exec(source, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    bool checkingSaid = false;
    const bool stored = SelfContainedCopy::write(source, m_key, m_targetFile, &failure, [&](int copied, int total) {
        if (m_cancelled)
            return false;
        emit progressed(total > 0 ? int(qint64(copied) * 100 / total) : 100);
        if (copied == total && !checkingSaid) {
            checkingSaid = true;
            emit checking();
        }
        return true;
    });
    sqlite3_exec(source, "COMMIT", nullptr, nullptr, nullptr);
    // The engine's check inside that transaction finds a damaged page later than it lies: asked
    // again outside it, it names where the damage begins.
    if (!stored && !failure.isEmpty()) {
        if (const std::optional<QString> damage = QuickCheck::damage(source))
            failure = EngineMessage::damaged(source, *damage);
    }
    sqlite3_close_v2(source);
    emit finished(stored, failure, !stored && failure.isEmpty());
}
