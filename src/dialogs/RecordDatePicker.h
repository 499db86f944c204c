#pragma once

#include <QDateTime>
#include <QWidget>

class DateTyping;
class QDateTimeEdit;

// The stepper beside a record's date: the patient's creation moment, the date of a note,
// prescription, imaging report, document or gallery picture, and the search dialog's date.
//
// Only the user's changes write the page's record-date global (Variables), in its form:
// YYYY-MM-DD HH:MM:SS for the patient's creation, YYYY-MM-DD for the others. A date shown from
// code writes nothing. The host carries the page's name for it ("CocoaControlNotas"), the
// stepper inside the picker's own ("MyNSDatePickerNotas").
class RecordDatePicker : public QWidget {
    Q_OBJECT
public:
    static RecordDatePicker* creacion(QWidget* parent);   // CocoaControlCreacion → pcreacion
    static RecordDatePicker* notas(QWidget* parent);      // CocoaControlNotas → ne_creacion
    static RecordDatePicker* recetas(QWidget* parent);    // CocoaControlRecetas → re_creacion
    static RecordDatePicker* imagenes(QWidget* parent);   // CocoaControlImagenes → img_creacion
    static RecordDatePicker* documentos(QWidget* parent); // CocoaControlDocumentos → doc_creacion
    static RecordDatePicker* galeria(QWidget* parent);    // CocoaControlGaleria → fecha_foto
    static RecordDatePicker* buscar(QWidget* parent);     // Buscar.CocoaControlBuscar → vBuscar

    // Shows a moment without writing the global.
    void showDateTime(const QDateTime& moment);
    void showDate(const QDate& date);
    // Lets the picker show that a stored date names no day (an empty text), for a page that keeps
    // such a date as stored rather than show another record's day in its place.
    void allowNoDate();
    // Shows no date without writing the global; allowNoDate() comes first.
    void showNoDate();
    QDateTime dateTime() const;
    QDateTimeEdit* editor() const { return m_editor; }

    // Shown and enabled together, as the page's controls are.
    void setActive(bool active);

signals:
    // The user changed the date; `text` is what was written to the global.
    void userPicked(const QString& text);

private:
    enum class Form { Date, DateAndTime };
    RecordDatePicker(const char* hostName, const char* pickerName, QString* global, Form form, QSize size,
                     QWidget* parent);

    QDateTimeEdit* m_editor;
    DateTyping* m_typing;
    QString* m_global;
    Form m_form;
};
