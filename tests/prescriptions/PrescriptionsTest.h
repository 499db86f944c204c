#pragma once

#include "SignedInTest.h"

#include "prescriptions/DrugLineGrid.h"
#include "prescriptions/RecetasPage.h"
#include "widgets/RecordList.h"

#include <QLineEdit>
#include <QStackedWidget>

// A signed-in window with a patient whose prescriptions page can be opened.
class PrescriptionsTest : public SignedInTest {
protected:
    static constexpr const char* PatientId = "7";

    void SetUp() override;

    RecetasPage& page() { return panel().recetas(); }
    RecordList& prescriptions() { return *find<RecordList>(QStringLiteral("ListboxRecetas")); }
    RecordList& drugs() { return *find<RecordList>(QStringLiteral("ListboxMedicamentos")); }
    DrugLineGrid& grid() { return *find<DrugLineGrid>(QStringLiteral("DataView1")); }
    QLineEdit& field(const char* name) { return *find<QLineEdit>(QLatin1String(name)); }

    // A stored prescription of the patient, created `created` (YYYY-MM-DD HH:MM:SS).
    void storePrescription(int id, int number, const QString& created, const QString& ta = QString());
    qint64 storeLine(int prescription, const QString& med, const QString& pres);
    void storeDrug(const QString& nombre, const QString& prescripcion, const QString& categoria = QString());

    // Follows the "Recetas" label of the patient page, as the user does.
    void openFromPatientPage();
    // Presses an icon of the window by name.
    void press(const char* name);
    // The stored drug lines of a prescription, "med|pres" in id_detalle order.
    QStringList storedLines(int prescription);
};
