/*
 * Each request is appended to the list for its kind and answered with the one shared result, so
 * nothing reaches the desktop.
 */
#include "RecordingDesktop.h"

bool RecordingDesktop::openFile(const QString& path)
{
    openedFiles_ << path;
    return result_;
}

bool RecordingDesktop::openUrl(const QUrl& url)
{
    openedUrls_ << url;
    return result_;
}

bool RecordingDesktop::showFolder(const QString& path)
{
    shownFolders_ << path;
    return result_;
}

bool RecordingDesktop::launchApplication(const QString& name)
{
    launchedApplications_ << name;
    return result_;
}
