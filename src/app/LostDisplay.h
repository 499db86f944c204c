#pragma once

#include <QString>

#include <functional>

// The X server going away (its connection broken) while the application runs. Qt's X11 platform
// then says so as a warning and ends the process at once, with exit(1), from the window's thread:
// the warning is the last moment at which the application's objects are all still there. This
// runs `beforeTheEnd` then, once, on that thread; the process ends as Qt ends it afterwards.
namespace LostDisplay {

void install(std::function<void()> beforeTheEnd);

// Whether `message` is the X11 platform's word that the connection to the display broke.
bool isLossOfTheDisplay(const QString& message);

} // namespace LostDisplay
