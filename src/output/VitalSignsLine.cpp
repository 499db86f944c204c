/*
 * Builds one line of measurements out of labelled pieces, skipping the incomplete ones. The adult
 * and paediatric functions only put their fields into a list of pieces; the order of that list is
 * the order of the line, and compose does the filtering and joining for both.
 */
#include "output/VitalSignsLine.h"

#include <algorithm>

namespace VitalSignsLine {

QString compose(const QList<Piece>& pieces)
{
    QString line;
    for (const Piece& piece : pieces) {
        // With systolic "120" and an empty diastolic, the whole "TA: " piece is dropped. A piece
        // with no values at all counts as complete and would write its bare label.
        const bool complete = std::none_of(piece.values.begin(), piece.values.end(),
                                           [](const QString& value) { return value.isEmpty(); });
        if (complete)
            line += piece.label + piece.values.join(QLatin1Char('/'));
    }
    return line;
}

QString adult(const AdultSigns& signs)
{
    return compose({
        {QStringLiteral("TA: "), {signs.systolic, signs.diastolic}},
        {QStringLiteral("  FC: "), {signs.heartRate}},
        {QStringLiteral("  FR: "), {signs.respiratoryRate}},
        {QStringLiteral("  Temp: "), {signs.temperature}},
        {QStringLiteral("  Peso: "), {signs.weight}},
        {QStringLiteral("  Talla: "), {signs.height}},
        {QStringLiteral("  IMC: "), {signs.bodyMassIndex}},
        {QStringLiteral("  Cintura: "), {signs.waist}},
        {QStringLiteral("  Cadera: "), {signs.hip}},
        {QStringLiteral("  ICC:  "), {signs.waistHipRatio}},
    });
}

QString paediatric(const PaediatricSigns& signs)
{
    // The blood pressure comes as a single text here, so no "/" is added to it.
    return compose({
        {QStringLiteral("Peso: "), {signs.weight}},
        {QStringLiteral("  Talla: "), {signs.height}},
        {QStringLiteral("  Temp: "), {signs.temperature}},
        {QStringLiteral("  F.C: "), {signs.heartRate}},
        {QStringLiteral("  F.R: "), {signs.respiratoryRate}},
        {QStringLiteral("  P.C: "), {signs.headCircumference}},
        {QStringLiteral("  P.T: "), {signs.chestCircumference}},
        {QStringLiteral("  P.A: "), {signs.abdominalCircumference}},
        {QStringLiteral("  T.A: "), {signs.bloodPressure}},
    });
}

} // namespace VitalSignsLine
