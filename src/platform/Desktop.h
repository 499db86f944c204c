#pragma once

#include <QString>
#include <QUrl>
#include <memory>

namespace platform {

// Hands files, addresses and folders to the user's desktop applications.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Each returns false when the desktop could not take the request.
    virtual bool openFile(const QString& path) = 0;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool showFolder(const QString& path) = 0;
    virtual bool launchApplication(const QString& name) = 0;
};

Desktop& desktop();
std::unique_ptr<Desktop> installDesktop(std::unique_ptr<Desktop> desktop);

} // namespace platform
