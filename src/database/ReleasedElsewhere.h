#pragma once

#include <QThreadPool>

// Drops `value` on a pool thread: freeing a list of tens of thousands of rows takes longer than
// a frame of the window's thread.
template <typename Value>
void releaseElsewhere(Value value)
{
    QThreadPool::globalInstance()->start([released = std::move(value)] {});
}
