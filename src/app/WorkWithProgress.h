#pragma once

#include <QString>

#include <functional>

// Work that may take more than a moment, the events going on meanwhile; a bar with `text` shows
// once it takes longer than a moment. It cannot be stopped halfway: what it leaves is always whole.
namespace WorkWithProgress {

// Runs `work` on a thread of its own while the caller waits, the windows drawing meanwhile and
// the user's input kept for later (the practice moved into another folder at start-up, the
// camera pictures of a capture decoded for an import, a printout's pictures). `work` touches
// no widget.
void run(const QString& title, const QString& text, const std::function<void()>& work);

// Runs `wait`, which itself lets the window draw while it waits for the background writer (a
// patient deleted with hundreds of records), on the caller's thread.
void showWhile(const QString& title, const QString& text, const std::function<void()>& wait);

} // namespace WorkWithProgress
