#include "notes/NotasPage.h"

#include <QVBoxLayout>

NotasPage::NotasPage(QWidget* parent)
    : PatientRecordPage(QStringLiteral("NotasPage"), QStringLiteral("Notas Evolución"), parent)
{
    contentLayout()->addStretch(1); // the page's controls come with its feature
}
