#include "app/WorkWithProgress.h"

#include "platform/ProgressDialog.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <memory>

namespace WorkWithProgress {

namespace {

// Work that ends sooner shows no bar at all.
constexpr int ShownAfterMs = 400;

// A bar that says the work goes on, shown once it has gone on for a moment.
class DelayedBar {
public:
    DelayedBar(const QString& title, const QString& text)
    {
        m_showing.setSingleShot(true);
        QObject::connect(&m_showing, &QTimer::timeout, [this, title, text] {
            m_progress = std::make_unique<platform::ProgressDialog>(nullptr, title, text, false);
            m_progress->setPercent(-1);
        });
        m_showing.start(ShownAfterMs);
    }

private:
    std::unique_ptr<platform::ProgressDialog> m_progress;
    QTimer m_showing;
};

} // namespace

void run(const QString& title, const QString& text, const std::function<void()>& work)
{
    const std::unique_ptr<QThread> thread(QThread::create(work));
    QEventLoop waiting;
    QObject::connect(thread.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    const DelayedBar bar(title, text);
    thread->start();
    if (!thread->isFinished())
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    // Quitting meanwhile ends the wait early; the work still ends whole first.
    thread->wait();
}

void showWhile(const QString& title, const QString& text, const std::function<void()>& wait)
{
    const DelayedBar bar(title, text);
    wait();
}

} // namespace WorkWithProgress
