#pragma once

#include "platform/Desktop.h"

namespace platform {

// The desktop's default applications through QDesktopServices; other programs through QProcess.
class QtDesktop final : public Desktop {
public:
    bool openFile(const QString& path) override;
    bool openUrl(const QUrl& url) override;
    bool showFolder(const QString& path) override;
    // Starts the program of that name: an absolute path to an executable file, or a bare name
    // looked up in PATH; detached from ours, without a shell and without arguments.
    bool launchApplication(const QString& name) override;
};

} // namespace platform
