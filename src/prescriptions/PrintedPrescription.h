#pragma once

#include <QString>
#include <QStringList>

class Panel;
class PrintList;

// The prescription as its printouts write it, taken from the window at the moment of printing:
// the prescriptions page's fields as they stand, the patient's name labels, age and address.
struct PrintedPrescription {
    QString surnames;   // Paciente9
    QString givenNames; // Paciente10
    QString age;        // Variables::pedad2, "34 años"
    QString address;    // pdireccion
    QString date;       // Variables::re_creacion as kept: "2024-03-05", maybe with a time after it
    QString time;       // re_hora
    QString diagnosis;  // re_dx
    QString treatment;  // re_tratamiento
    QStringList vitalSigns;  // re_ta … re_icc
    QString nextAppointment; // re_proxima_cita
    bool drugLines = true;   // "Imprimir Rx" chosen, else the treatment text
    const PrintList* drugList = nullptr;      // ListboxReceta
    const PrintList* drugTextList = nullptr;  // ListboxRecetas2

    static PrintedPrescription fromWindow(Panel& panel);

    // The surnames, one blank, the given names.
    QString patientName() const;
};
