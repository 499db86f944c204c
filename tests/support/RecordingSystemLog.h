#pragma once

#include "platform/SystemLog.h"

#include <QStringList>

// Keeps the lines the program logs, for the test to read.
class RecordingSystemLog final : public platform::SystemLog {
public:
    void write(const QString& line) override { lines_ << line; }
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
};
