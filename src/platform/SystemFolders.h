#pragma once

#include "platform/Folders.h"

namespace platform {

// The folders of the signed-in user as QStandardPaths and QDir::tempPath() place them.
class SystemFolders final : public Folders {
public:
    QString documents() const override;
    QString pictures() const override;
    QString desktop() const override;
    QString home() const override;
    QString applicationData() const override;
    // "sanvora-<user name>" under QDir::tempPath(). An existing folder of ours with wider
    // rights than 0700 is narrowed to 0700; a link, a file or another user's folder is refused,
    // and so is a temporary location (TMPDIR) that does not exist.
    QString privateTemporary(QString* error = nullptr) const override;
};

} // namespace platform
