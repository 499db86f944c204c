#pragma once

#include "platform/Desktop.h"

// The desktop of the benchmarks: a file written to be viewed is handed to nobody.
class SilentDesktop final : public platform::Desktop {
public:
    bool openFile(const QString&) override { return true; }
    bool openUrl(const QUrl&) override { return true; }
    bool showFolder(const QString&) override { return true; }
    bool launchApplication(const QString&) override { return true; }
};
