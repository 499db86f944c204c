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

} // namespace

void run(const QString& title, const QString& text, const std::function<void()>& work)
{
    const std::unique_ptr<QThread> thread(QThread::create(work));
    QEventLoop waiting;
    QObject::connect(thread.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    std::unique_ptr<platform::ProgressDialog> progress;
    QTimer showing;
    showing.setSingleShot(true);
    QObject::connect(&showing, &QTimer::timeout, [&] {
        progress = std::make_unique<platform::ProgressDialog>(nullptr, title, text, false);
        progress->setPercent(-1);
    });
    thread->start();
    showing.start(ShownAfterMs);
    if (!thread->isFinished())
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    // Quitting meanwhile ends the wait early; the work still ends whole first.
    thread->wait();
}

} // namespace WorkWithProgress
