#pragma once

#include <QFileIconProvider>

namespace platform {

// The "Tipo" column of the file choosers in Spanish: Qt's own names of folders, drives and links
// have no Spanish translation; a file keeps the name of its kind that the system gives.
class SpanishFileTypes final : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override;
};

} // namespace platform
