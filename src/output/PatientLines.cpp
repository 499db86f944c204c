#include "output/PatientLines.h"

namespace PatientLines {

QString name(const QString& surnames, const QString& givenNames)
{
    return surnames + QLatin1Char(' ') + givenNames;
}

QString ophthalmologyLine(const QString& age, const QString& sex, const QString& address, const QString& telephones)
{
    return QStringLiteral("EDAD :") + age + QStringLiteral("     SEXO: ") + sex + QStringLiteral("     DOMICILIO: ")
        + address + QStringLiteral("    TELÉFONOS: ") + telephones;
}

} // namespace PatientLines
