#pragma once

struct sqlite3_vfs;

#include <QString>

// While it lives, the database engine meets a full disk: every file it opens reads as before,
// but a write fails and its shared memory cannot grow, just as the system's "no space left on
// device" makes them fail. Files the program writes without the engine are not affected.
class FullDisk {
public:
    // With a folder, only its disk is full: the engine's files in it or below it fail, any
    // other file is written as before. Without one, every disk is full.
    explicit FullDisk(const QString& folder = QString());
    ~FullDisk();

    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    sqlite3_vfs* m_previous;
};
