#pragma once

#include <QString>

class QLabel;
class QWidget;

// The title at the top of a page of the main window.
namespace PageTitle {

QLabel* make(const QString& title, QWidget* page);

// A page with only its title, for pages that have no controls.
QWidget* titledPage(const QString& objectName, const QString& title, QWidget* parent);

} // namespace PageTitle
