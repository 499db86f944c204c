#include "output/PatientLines.h"

#include "output/MyDynaPDFMBS.h"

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

Written write(MyDynaPDFMBS& document, TimesText::Face face, double size, const TimesText::Box& box,
              TimesText::Align align, const QString& text)
{
    if (size <= 0)
        return {{}, 0};
    const qsizetype before = document.DrawnOnPage().size();
    // The box's height does not cut a head item: what stands below it moves down as far as it goes.
    TimesText::Box whole = box;
    whole.height = document.GetPageHeight() - MyDynaPDFMBS::PageMargin - box.y;
    TimesText::write(document, face, size, whole, align, text);
    const QList<QRectF> drawn = document.DrawnOnPage().mid(before);
    if (drawn.isEmpty())
        return {{}, 0};
    // The lines' boxes are as wide as the item's box: the text's own width tells where its ink ends.
    const double boxWidth = drawn.first().width();
    const double width = std::clamp(document.GetTextWidth(text), 0.0, boxWidth);
    const double left = align == TimesText::Centred ? box.x + (boxWidth - width) / 2
        : align == TimesText::Right                 ? box.x + boxWidth - width
                                                    : box.x;
    return {QRectF(left, drawn.first().top(), width, drawn.last().bottom() - drawn.first().top()),
            drawn.first().height()};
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
