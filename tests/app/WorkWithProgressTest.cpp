#include "BackgroundWork.h"
#include "SolstraTest.h"

#include "app/WorkWithProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

class WorkWithProgressTest : public SolstraTest {};
BACKGROUND_WORK_SUITE(WorkWithProgressTest);

QProgressDialog* shownBar()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("Progreso") && window->isVisible())
            return qobject_cast<QProgressDialog*>(window);
    }
    return nullptr;
}

// The work runs on a thread of its own while the caller's events go on: here it ends only once
// the caller's thread, still handling its events, has seen the bar that says it goes on.
TEST_F(WorkWithProgressTest, LongWorkRunsAwayWhileTheEventsGoOnAndShowsABar)
{
    std::atomic_bool barSeen{false};
    std::thread::id workThread;
    QString barText;
    QTimer looking;
    QObject::connect(&looking, &QTimer::timeout, [&] {
        if (QProgressDialog* bar = shownBar()) {
            barText = bar->labelText();
            barSeen = true;
        }
    });
    looking.start(10);
    WorkWithProgress::run(QStringLiteral("Sanvora Solstra"), QStringLiteral("Preparando la carpeta de datos…"), [&] {
        workThread = std::this_thread::get_id();
        while (!barSeen)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_EQ(barText, QStringLiteral("Preparando la carpeta de datos…"));
    EXPECT_FALSE(shownBar()) << "the bar goes with the work";
}

} // namespace
