#pragma once

#include <QString>

#include <functional>

// Work that may take more than a moment before any window of the application is there (the
// practice moved into another folder at start-up), run on a thread of its own while the caller
// waits with the events going on; a bar with `text` shows once it takes longer than a moment.
// It cannot be stopped halfway: what it leaves is always whole.
namespace WorkWithProgress {

void run(const QString& title, const QString& text, const std::function<void()>& work);

} // namespace WorkWithProgress
