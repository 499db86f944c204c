// The application quitting while it waits for the print system: it opens the print dialog, or,
// given a PDF, prints it on the default printer; it quits when a line comes on its standard input,
// and ends with 0 only when no thread of it is left besides the main one.

#include "app/App.h"
#include "output/Print.h"
#include "platform/QtDialogs.h"

#include <QDir>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

int threadsLeft()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

int main(int argc, char** argv)
{
    int status = 0;
    {
        App application(argc, argv);
        platform::QtDialogs dialogs;
        QSocketNotifier told(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&told, &QSocketNotifier::activated, &application, &QCoreApplication::quit);
        const QString printout = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
        QTimer::singleShot(0, &application, [&dialogs, printout] {
            if (printout.isEmpty())
                dialogs.printDialog();
            else
                Printing::print(printout, false);
        });
        status = application.exec();
    }
    if (const int threads = threadsLeft(); threads != 1) {
        std::fprintf(stderr, "%d threads outlive the application\n", threads - 1);
        return 1;
    }
    return status;
}
