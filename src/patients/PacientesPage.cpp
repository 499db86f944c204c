#include "patients/PacientesPage.h"

#include <QVBoxLayout>

PacientesPage::PacientesPage(QWidget* parent)
    : PatientRecordPage(QStringLiteral("PacientesPage"), QStringLiteral("Pacientes"), parent)
{
    contentLayout()->addStretch(1); // the page's controls come with its feature
}
