#pragma once

#include <QString>

class QLabel;
class QWidget;
class WindowPage;

// The title at the top of a page of the main window, and the patient named beside it.
namespace PageTitle {

QLabel* make(const QString& title, QWidget* page);

// A page with only its title, for pages that have no controls (and so nothing to store).
WindowPage* titledPage(const QString& objectName, const QString& title, QWidget* parent);

// A line of the page's header that names the patient: a name longer than the room left ends in
// "…" with the whole name as tooltip, so a long name never widens the window.
QLabel* patientLine(const QString& objectName, int pointSize, QWidget* page);

} // namespace PageTitle
