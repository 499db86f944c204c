/*
 * Builds the vital-signs and next-appointment texts of the printouts from one table of tags and
 * labels. Both line builders walk that table and the list of signs by the same index and drop the
 * signs without a value; the coordinate builder also drops those whose tag is not found.
 */
#include "prescriptions/PrescriptionVitals.h"

#include "output/PrintTags.h"

namespace PrescriptionVitals {

namespace {

// A sign's place in the table ties it to its text in the list: moving an entry puts values under
// the wrong label and moves the "/" test off the blood pressure.
struct Sign {
    const char* tag;
    const char* letterLabel;
    const char* coordinateLabel;
};

// clang-format off
constexpr Sign Signs[] = {
    {"TA",      "TA: ",         "TA: "},
    {"FC",      "  FC: ",       "FC: "},
    {"FR",      "  FR: ",       " FR: "},
    {"Temp",    "  Temp: ",     "Temp: "},
    {"Peso",    "  Peso: ",     "Peso: "},
    {"Talla",   "  Talla: ",    "Talla: "},
    {"IMC",     "  IMC: ",      "IMC: "},
    {"Cintura", "  Cintura: ",  "Cintura: "},
    {"Cadera",  "  Cadera: ",   "Cadera: "},
    {"ICC",     "  ICC:  ",     "ICC:  "},
};
// clang-format on

const QString CoordinateSeparator = QStringLiteral("  ");

// The blood pressure (the first sign) holds both halves joined by "/": "/" alone is no value.
bool hasValue(int index, const QString& text)
{
    // "120/" still counts as a value, and so does "/" in any sign but the first.
    return !text.isEmpty() && !(index == 0 && text == QLatin1String("/"));
}

} // namespace

QString letterLine(const QStringList& signs)
{
    QString line;
    for (int i = 0; i < int(std::size(Signs)); ++i) {
        // A list shorter than the table gives empty texts here, so the missing signs are skipped.
        const QString text = signs.value(i);
        if (hasValue(i, text))
            line += QString::fromUtf8(Signs[i].letterLabel) + text;
    }
    // Without a blood pressure the line keeps the next label's blanks: "/" and "70" give "  FC:
    // 70".
    return line;
}

QString letterAppointment(const QString& appointment)
{
    return appointment.isEmpty() ? QString() : QStringLiteral("  Próxima Cita:  ") + appointment;
}

QString appointmentUnderLabel(const QString& appointment)
{
    return appointment.isEmpty() ? QString() : QStringLiteral("Próxima Cita:\r") + appointment;
}

QString coordinateLine(const QStringList& signs, const QString& tags)
{
    QString line;
    for (int i = 0; i < int(std::size(Signs)); ++i) {
        const QString text = signs.value(i);
        if (hasValue(i, text) && PrintTags::found(tags, QLatin1String(Signs[i].tag)))
            line += QString::fromUtf8(Signs[i].coordinateLabel) + text + CoordinateSeparator;
    }
    return line;
}

QString coordinateAppointment(const QString& appointment, const QString& tags)
{
    if (appointment.isEmpty() || !PrintTags::found(tags, QStringLiteral("Cita")))
        return QString();
    return QStringLiteral("Próxima Cita: ") + appointment;
}

} // namespace PrescriptionVitals
