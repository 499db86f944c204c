#include "history/HistoriaClinicaPage.h"

#include <QVBoxLayout>

HistoriaClinicaPage::HistoriaClinicaPage(QWidget* parent)
    : PatientRecordPage(QStringLiteral("HistoriaClinicaPage"), QStringLiteral("Historia Clínica"), parent)
{
    contentLayout()->addStretch(1); // the page's controls come with its feature
}
