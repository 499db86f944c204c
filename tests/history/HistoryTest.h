#pragma once

#include "SignedInTest.h"

#include "history/HistoriaClinicaPage.h"

#include <QMap>
#include <QVariant>

// A signed-in window with a patient row to show on the clinical-history page.
class HistoryTest : public SignedInTest {
protected:
    static constexpr const char* PatientId = "7";

    void SetUp() override;

    HistoriaClinicaPage& page() { return panel().historia(); }

    // Every column the clinical history shows, each with its own recognisable value.
    static QMap<QString, QString> everyHistoryValue();
    void storeValues(const QMap<QString, QString>& values);

    // The patient's whole row as stored, NULLs as invalid variants.
    QMap<QString, QVariant> storedRow();
    // Opens the clinical history of the patient under `specialty`.
    void openHistory(int specialty);

    // The control named `name` on the page ("hc_ahf(0)" / "hc_ahf(1)" for the two family-history
    // areas); a failure of the test when there is none.
    QWidget* control(const QString& name);
    // The text of that control.
    QString shown(const QString& name);
    void type(const QString& name, const QString& text);
};
