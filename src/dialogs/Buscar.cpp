/*
 * Builds a small fixed-size search dialog and returns what was typed in it. ask() runs the dialog
 * to its end and hands back m_answer, which only the button's handler fills; closing it any other
 * way leaves the default, empty search. Only the upper two fields and the button take input.
 */
#include "dialogs/Buscar.h"

#include "dialogs/RecordDatePicker.h"
#include "widgets/FittedText.h"
#include "widgets/PageControls.h"
#include "widgets/Placed.h"
#include "widgets/WindowPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* caption(const char* name, const QString& text, QWidget* parent, const QRect& geometry)
{
    return placed(PageControls::caption(QLatin1String(name), text, parent), geometry);
}

// The object name is set here because callers tell the fields apart by it, while the position
// comes from the caller's design rectangle.
QLineEdit* field(const char* name, QWidget* parent, const QRect& geometry)
{
    auto* edit = placed(new QLineEdit(parent), geometry);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

Buscar::Buscar(QWidget* window)
    : QDialog(window)
{
    setObjectName(QStringLiteral("Buscar"));
    setWindowTitle(QStringLiteral("Buscar"));
    setWindowModality(Qt::WindowModal);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    resize(590, 141);

    auto* button = placed(new QPushButton(QStringLiteral("Buscar"), this), QRect(255, 100, 80, 37));
    button->setObjectName(QStringLiteral("PushButton1"));
    // As the default button it also answers Enter pressed in either text field.
    button->setDefault(true);
    caption("LabelPlantilla", QStringLiteral("Fecha:"), this, QRect(466, 6, 42, 23));
    // The date stepper and the platform's search field stand inert under the two fields.
    RecordDatePicker* picker = placed(RecordDatePicker::buscar(this), QRect(466, 66, 104, 22));
    // Disabled, the stepper gets no user change and so does not write its global; the date comes
    // from TextField4 alone.
    picker->setEnabled(false);
    caption("LabelPlantilla1", QStringLiteral("Búsqueda:"), this, QRect(20, 6, 75, 23));
    QLineEdit* searchField = field("CocoaControlMBS1", this, QRect(20, 66, 434, 22));
    searchField->setPlaceholderText(QStringLiteral("Buscar"));
    searchField->setClearButtonEnabled(true);
    searchField->setEnabled(false);
    m_text = field("TextField3", this, QRect(20, 41, 434, 22));
    m_date = field("TextField4", this, QRect(466, 41, 104, 22));
    m_date->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    FittedText::keepDateWhole(m_date);

    connect(button, &QPushButton::clicked, this, &Buscar::PushButton1_Action);
    WindowPlacement::placeCentred(this);
}

RecordSearch Buscar::ask(QWidget* window)
{
    Buscar dialog(window);
    dialog.exec();
    // The answer is copied out before the dialog, a local object, is destroyed.
    return dialog.m_answer;
}

void Buscar::PushButton1_Action()
{
    // Both texts go out as typed, neither trimmed nor checked as a date. They must be stored
    // before accept(), which ends exec() in ask().
    m_answer = {m_text->text(), m_date->text()};
    accept();
}
