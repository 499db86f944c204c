#pragma once

#include "platform/Desktop.h"

#include <QList>
#include <QStringList>

// Records what the program hands to the desktop and answers every request alike, with
// success unless the test says otherwise.
class RecordingDesktop final : public platform::Desktop {
public:
    void setResult(bool succeeds) { result_ = succeeds; }

    const QStringList& openedFiles() const { return openedFiles_; }
    const QList<QUrl>& openedUrls() const { return openedUrls_; }
    const QStringList& shownFolders() const { return shownFolders_; }
    const QStringList& launchedApplications() const { return launchedApplications_; }

    bool openFile(const QString& path) override;
    bool openUrl(const QUrl& url) override;
    bool showFolder(const QString& path) override;
    bool launchApplication(const QString& name) override;

private:
    bool result_ = true;
    QStringList openedFiles_;
    QList<QUrl> openedUrls_;
    QStringList shownFolders_;
    QStringList launchedApplications_;
};
