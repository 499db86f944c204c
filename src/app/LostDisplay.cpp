/*
 * Hooks into Qt's message handling to run a callback when the display is lost. Messages go to the
 * previous handler first, and s_running, which is never reset, keeps the callback to one run even
 * if it logs warnings itself.
 */
#include "app/LostDisplay.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>

#include <utility>

namespace LostDisplay {

namespace {

QtMessageHandler s_previous = nullptr;
std::function<void()> s_beforeTheEnd;
bool s_running = false;

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (s_previous)
        s_previous(type, context, message);
    const QCoreApplication* application = QCoreApplication::instance();
    if (type != QtWarningMsg || s_running || !s_beforeTheEnd || !application
        || QThread::currentThread() != application->thread() || !isLossOfTheDisplay(message))
        return;
    s_running = true;
    s_beforeTheEnd();
}

} // namespace

bool isLossOfTheDisplay(const QString& message)
{
    return message.startsWith(QLatin1String("The X11 connection broke"));
}

void install(std::function<void()> beforeTheEnd)
{
    // Set before the handler goes in, so the first message already finds it.
    s_beforeTheEnd = std::move(beforeTheEnd);
    s_previous = qInstallMessageHandler(onMessage);
}

} // namespace LostDisplay
