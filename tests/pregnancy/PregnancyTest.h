#pragma once

#include "SignedInTest.h"

#include <QStringList>

class SegmentedControl;

// A signed-in window under gynaecology with patient 7 ("Luna", "Ana", created on the pinned
// day 2026-03-15), to reach her clinical history and progress notes as a user does.
class PregnancyTest : public SignedInTest {
protected:
    static constexpr int PatientId = 7;

    void SetUp() override;

    // Chooses the patient in the patient list, then follows the sub-navigation label to `page`.
    void openPage(int page);
    // "Nuevo" on the notes page: a note dated now, shown and saved.
    void newNote();

    // The text of the control named `name` in the main window.
    QString shown(const QString& name);
    void type(const QString& name, const QString& text);
    void clickSegment(const QString& selector, int segment);
    // The selected segment of the named switch, -1 for none.
    int selectedSegment(const QString& selector);

    // Each pregnancy row of the patient as "embarazo|fur|trimestre|reporte_fecha_inicial", a
    // NULL column written "null", in key order.
    QStringList pregnancyRows(int patient = PatientId);
    // The FUR `days` days before the pinned day, typed day first.
    static QString daysBeforeToday(int days);
};
