#include "output/PatientLines.h"

namespace PatientLines {

QString name(const QString& surnames, const QString& givenNames)
{
    return surnames + QLatin1Char(' ') + givenNames;
}

QString identificationLine(const QString& age, const QString& sex, const QString& address, const QString& telephones)
{
    return QStringLiteral("EDAD :") + age + QStringLiteral("     SEXO: ") + sex + QStringLiteral("     DOMICILIO: ")
        + address + QStringLiteral("    TELÉFONOS: ") + telephones;
}

std::optional<QString> pregnancyLine(const QString& sex, const Pregnancy& pregnancy)
{
    if (sex == QLatin1String("Masculino"))
        return std::nullopt;
    return QStringLiteral("Embarazo. FUR: ") + pregnancy.lastPeriod + QStringLiteral(" Edad de Gestación: ")
        + pregnancy.gestation + QStringLiteral(" Fecha probable de Parto: ") + pregnancy.dueDate
        + QStringLiteral(" Trimestre: ") + pregnancy.trimester;
}

} // namespace PatientLines
