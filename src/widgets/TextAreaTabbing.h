#pragma once

class QApplication;

// Tab and Shift+Tab move on from a multi-line text as from a one-line field, in every window of
// the application: the form's order goes on and no tab character is typed into a record.
namespace TextAreaTabbing {

void install(QApplication& application);

} // namespace TextAreaTabbing
