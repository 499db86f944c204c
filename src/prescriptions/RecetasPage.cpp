#include "prescriptions/RecetasPage.h"

#include <QVBoxLayout>

RecetasPage::RecetasPage(QWidget* parent)
    : PatientRecordPage(QStringLiteral("RecetasPage"), QStringLiteral("Recetas"), parent)
{
    contentLayout()->addStretch(1); // the page's controls come with its feature
}
