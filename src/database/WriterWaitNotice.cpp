/*
 * Polls the writer on a timer while a wait lasts, has LockWait announce a lock it is stuck on, and
 * ends that notice on destruction.
 */
#include "database/WriterWaitNotice.h"

#include "database/BackgroundWriter.h"
#include "database/LockWait.h"

WriterWaitNotice::WriterWaitNotice(LockWait& lockWait, const BackgroundWriter& writer)
    : m_lockWait(lockWait)
{
    QObject::connect(&m_watch, &QTimer::timeout, [this, &writer] {
        if (writer.waitingForLock())
            m_lockWait.tellWriterWaits();
    });
    m_watch.start(LockWait::NoticeAfter / 2);
}

WriterWaitNotice::~WriterWaitNotice()
{
    m_lockWait.stopped();
}
