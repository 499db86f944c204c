/*
 * Wraps a date editor that writes the user's changes, as text, to one global in Variables. Each
 * factory fixes the object names, the global, the form and the size, and the shared constructor
 * wires the editor to them. A change travels from the editor to the global and then out through
 * userPicked(). The show functions silence the editor first, so dates set from code stop before
 * that path.
 */
#include "dialogs/RecordDatePicker.h"

#include "app/Variables.h"
#include "widgets/DateTyping.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QSignalBlocker>

// The one picker that also shows and writes the time; the other factories use Form::Date.
RecordDatePicker* RecordDatePicker::creacion(QWidget* parent)
{
    return new RecordDatePicker("CocoaControlCreacion", "MyNSDatePickerCreacion", &Variables::pcreacion,
                                Form::DateAndTime, QSize(184, 27), parent);
}

RecordDatePicker* RecordDatePicker::notas(QWidget* parent)
{
    return new RecordDatePicker("CocoaControlNotas", "MyNSDatePickerNotas", &Variables::ne_creacion, Form::Date,
                                QSize(104, 27), parent);
}

RecordDatePicker* RecordDatePicker::recetas(QWidget* parent)
{
    return new RecordDatePicker("CocoaControlRecetas", "MyNSDatePickerRecetas", &Variables::re_creacion, Form::Date,
                                QSize(104, 27), parent);
}

RecordDatePicker* RecordDatePicker::imagenes(QWidget* parent)
{
    return new RecordDatePicker("CocoaControlImagenes", "MyNSDatePickerImagenes", &Variables::img_creacion,
                                Form::Date, QSize(104, 27), parent);
}

RecordDatePicker* RecordDatePicker::documentos(QWidget* parent)
{
    return new RecordDatePicker("CocoaControlDocumentos", "MyNSDatePickerDocumentos", &Variables::doc_creacion,
                                Form::Date, QSize(104, 27), parent);
}

RecordDatePicker* RecordDatePicker::galeria(QWidget* parent)
{
    return new RecordDatePicker("CocoaControlGaleria", "MyNSDatePickerGaleria", &Variables::fecha_foto, Form::Date,
                                QSize(104, 27), parent);
}

RecordDatePicker* RecordDatePicker::buscar(QWidget* parent)
{
    return new RecordDatePicker("CocoaControlBuscar", "MyNSDatePickerBuscar", &Variables::vBuscar, Form::Date,
                                QSize(104, 22), parent);
}

// The global is kept as a pointer and written on later changes, so it must outlive the picker.
RecordDatePicker::RecordDatePicker(const char* hostName, const char* pickerName, QString* global, Form form,
                                   QSize size, QWidget* parent)
    : QWidget(parent)
    , m_editor(new QDateTimeEdit(this))
    , m_global(global)
    , m_form(form)
{
    setObjectName(QLatin1String(hostName));
    m_editor->setObjectName(QLatin1String(pickerName));
    // This is only what the user sees; the text written to the global has its own year-first
    // format below.
    m_editor->setDisplayFormat(form == Form::DateAndTime ? QStringLiteral("dd/MM/yyyy HH:mm:ss")
                                                         : QStringLiteral("dd/MM/yyyy"));
    m_editor->setCalendarPopup(false);
    m_typing = DateTyping::install(m_editor, QDate(1900, 1, 1));
    m_editor->setStyleSheet(QStringLiteral("QDateTimeEdit { background: white; }"));
    setMinimumSize(size);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);

    // For 5 March 2024 at 14:07:09 the global becomes "2024-03-05 14:07:09" with DateAndTime and
    // "2024-03-05" with Date. It is written before the signal goes out, so a slot may read either
    // the global or the argument.
    connect(m_editor, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& moment) {
        *m_global = m_form == Form::DateAndTime ? moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                : moment.date().toString(QStringLiteral("yyyy-MM-dd"));
        emit userPicked(*m_global);
    });
}

void RecordDatePicker::showDateTime(const QDateTime& moment)
{
    // Without the blocker, setDateTime() would emit dateTimeChanged and the handler would
    // overwrite the global as if the user had picked the date. Signals resume when the blocker
    // leaves scope.
    const QSignalBlocker quiet(m_editor);
    m_editor->setDateTime(moment);
}

void RecordDatePicker::showDate(const QDate& date)
{
    const QSignalBlocker quiet(m_editor);
    // Replaces the day only; the editor keeps its time of day.
    m_editor->setDate(date);
}

void RecordDatePicker::allowNoDate()
{
    m_typing->allowNoDate();
}

void RecordDatePicker::showNoDate()
{
    // Goes through showDate() so that the global stays untouched here too.
    showDate(m_typing->noDate());
}

QDateTime RecordDatePicker::dateTime() const
{
    // Reads the editor, not the global: after a date is shown from code the two can differ.
    return m_editor->dateTime();
}

void RecordDatePicker::setActive(bool active)
{
    setEnabled(active);
    setVisible(active);
}
