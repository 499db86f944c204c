#pragma once

#include <QTimer>

class BackgroundWriter;
class LockWait;

// While it lives, a wait of the window for the background writer tells the user when the writer
// itself waits for the lock another program holds: what waits, and why nothing answers.
class WriterWaitNotice {
public:
    WriterWaitNotice(LockWait& lockWait, const BackgroundWriter& writer);
    ~WriterWaitNotice();
    WriterWaitNotice(const WriterWaitNotice&) = delete;
    WriterWaitNotice& operator=(const WriterWaitNotice&) = delete;

private:
    LockWait& m_lockWait;
    QTimer m_watch;
};
