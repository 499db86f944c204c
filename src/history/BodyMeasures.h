#pragma once

#include <QString>

// The body-mass index and waist-hip ratio computed as the measures are typed, on the clinical
// history, the progress notes and the prescriptions alike: one reading of the typed measures
// (TypedMeasure) and one formatter, so the three pages show the same text for the same measures.
namespace BodyMeasures {

// A value written with a pattern of optional digits ("##.##", "#.#"): rounded to `decimals`, with
// no trailing zeros and no point after a whole value. A ratio below 1 keeps its zero ("0.9"): a
// bare ".9" is easily misread as 9 on a clinical record.
QString formatNumber(double value, int decimals);

// Weight / (height in metres)², written "##.##"; empty for a zero height. The height is typed in
// centimetres, or in metres when it is below 3 ("163", "1.63" and "1,63" give the same index).
QString bodyMassIndex(const QString& weight, const QString& height);
// Waist / hip with `decimals` decimals ("#.#" on the clinical history, "#.##" on the notes and
// prescriptions); empty for a zero hip.
QString waistHipRatio(const QString& waist, const QString& hip, int decimals = 1);

} // namespace BodyMeasures
