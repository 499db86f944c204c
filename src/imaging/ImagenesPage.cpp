#include "imaging/ImagenesPage.h"

#include <QVBoxLayout>

ImagenesPage::ImagenesPage(QWidget* parent)
    : PatientRecordPage(QStringLiteral("ImagenesPage"), QStringLiteral("Imágenes"), parent)
{
    contentLayout()->addStretch(1); // the page's controls come with its feature
}
