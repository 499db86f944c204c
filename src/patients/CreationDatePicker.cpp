/*
 * Wraps a date and time stepper in a margin-free widget and forwards its change signal as
 * userPicked. Values set through showDateTime stay silent, while reading goes straight to the
 * stepper, which holds the only copy of the moment.
 */
#include "patients/CreationDatePicker.h"

#include "widgets/DateTyping.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QSignalBlocker>

CreationDatePicker::CreationDatePicker(const QString& objectName, QWidget* parent)
    : QWidget(parent)
    , m_editor(new QDateTimeEdit(this))
{
    setObjectName(objectName);
    m_editor->setObjectName(QStringLiteral("MyNSDatePickerCreacion"));
    m_editor->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    m_editor->setCalendarPopup(false);
    DateTyping::install(m_editor, QDate(1900, 1, 1));
    m_editor->setStyleSheet(QStringLiteral("QDateTimeEdit { background: white; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
    connect(m_editor, &QDateTimeEdit::dateTimeChanged, this, &CreationDatePicker::userPicked);
}

void CreationDatePicker::showDateTime(const QDateTime& moment)
{
    // Without the blocker, setDateTime would emit dateTimeChanged and be reported as a user's
    // pick; signals resume on return.
    const QSignalBlocker quiet(m_editor);
    m_editor->setDateTime(moment);
}

QDateTime CreationDatePicker::dateTime() const
{
    return m_editor->dateTime();
}
