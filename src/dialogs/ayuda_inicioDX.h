#pragma once

#include <QWidget>

class RecordList;

// The overview of a patient's progress notes, one row per note: date, reason, blood pressure,
// weight, gestation, trimester and the five diagnoses. Read-only; one window at most.
class ayuda_inicioDX : public QWidget {
    Q_OBJECT
public:
    // The open window, or a new hidden one placed on the screen when none is open.
    static ayuda_inicioDX* instance();

    // Replaces the rows with the notes of the patient `paciente`, newest first. A failing query
    // leaves the rows as they were.
    void Lista(const QString& paciente);

    // The note date as the lists' abbreviated date, without the time; empty when it names no day.
    static QString dateCell(const QString& stored);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ayuda_inicioDX();

    RecordList* m_list; // ListboxNotas
};
