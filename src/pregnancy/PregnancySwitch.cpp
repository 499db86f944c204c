/*
 * Turns a click on the selector into a stored answer and a stored answer into a selected segment.
 * clicked() makes sure of the row, writes what the segment asks for, then reads the answer back
 * into the page's hidden field, from which showAnswer() sets the selector. What shows in the end
 * is therefore the record's answer, not the click.
 */
#include "pregnancy/PregnancySwitch.h"

#include "app/App.h"
#include "app/Variables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "pregnancy/PregnancyRecord.h"
#include "widgets/SegmentedControl.h"

#include <QLineEdit>

namespace {

const QString Yes = QStringLiteral("Si");
const QString No = QStringLiteral("No");
constexpr int YesSegment = 0;
constexpr int NoSegment = 1;

} // namespace

PregnancySwitch::PregnancySwitch(SegmentedControl* selector, const PregnancyFields& fields, Options options,
                                 QObject* parent)
    : QObject(parent)
    , m_selector(selector)
    , m_fields(fields)
    , m_options(std::move(options))
{
    connect(selector, &SegmentedControl::segmentClicked, this, &PregnancySwitch::clicked);
}

void PregnancySwitch::showAnswer()
{
    const QString answer = m_fields.answer->text();
    if (answer.isEmpty())
        m_selector->clearSelection();
    else if (answer == Yes)
        m_selector->select(YesSegment);
    else if (answer == No)
        m_selector->select(NoSegment);
}

void PregnancySwitch::clicked()
{
    // Without a patient there is no record to keep: the switch goes back to the page's answer.
    if (Variables::mCurrentPacienteID.isEmpty()) {
        showAnswer();
        return;
    }
    PregnancyRecord record(app().QelDB, Variables::mCurrentPacienteID);
    if (!record.ensure())
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + record.error());

    if (m_selector->selectedIndex() == YesSegment) {
        const QString lastPeriod = m_fields.lastPeriod->text();
        // A FUR with a 0 field or a short year names no day to count from.
        if (!PregnancyDating::acceptedLastPeriod(lastPeriod)) {
            platform::dialogs().MsgBox(QStringLiteral("Antes de continuar ingresa la fecha de la última menstruación."));
            m_fields.lastPeriod->setFocus();
            // The row is not written on this path, so the read-back below restores its answer: a
            // patient stored as "No" ends on "No" again.
            m_selector->clearSelection();
        } else {
            // Has to run before markPregnant(), which takes the trimester from the field that this
            // callback fills.
            m_options.date();
            m_fields.answer->setText(Yes);
            if (!record.markPregnant(lastPeriod, m_fields.trimester->text(), platform::clock().today()))
                platform::dialogs().MsgBox(QStringLiteral("Error: ") + record.error());
        }
    } else {
        // The typed FUR stays on the page; the texts derived from it go.
        m_fields.clearDating();
        if (!record.markNotPregnant())
            platform::dialogs().MsgBox(QStringLiteral("Error: ") + record.error());
    }

    // Replaces the "Si" set above with what the row holds, or with an empty text when there is no
    // row to read.
    m_fields.answer->setText(record.answer());
    showAnswer();
    if (m_options.clearsFocus) {
        if (QWidget* focused = m_selector->window()->focusWidget())
            focused->clearFocus();
    }
}
