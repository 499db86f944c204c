#include "output/PatientLines.h"

#include <algorithm>
#include <cmath>

namespace PatientLines {

namespace {

// Less room than this beside the name is no place to wrap it.
constexpr double NarrowestName = 36;

} // namespace

QString name(const QString& surnames, const QString& givenNames)
{
    return surnames + QLatin1Char(' ') + givenNames;
}

double widthBefore(const TimesText::Box& name, double size, const QList<QPointF>& beside)
{
    double width = name.width;
    for (const QPointF& other : beside) {
        const bool onFirstLine = std::abs(other.y() - name.y) < size;
        const double room = other.x() - size / 2 - name.x;
        if (onFirstLine && other.x() > name.x && room >= NarrowestName)
            width = std::min(width, room);
    }
    return width;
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
