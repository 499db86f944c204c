#pragma once

class QLineEdit;
class QObject;

// Keeps a page's body-mass index and waist-hip ratio in step with the measures they come from:
// each result is recomputed whenever one of its two measures changes (typed or set by the
// program) while both are given, and left as it is otherwise.
namespace BodyMeasureFields {

struct Fields {
    QLineEdit* weight;
    QLineEdit* height;
    QLineEdit* bodyMassIndex;
    QLineEdit* waist;
    QLineEdit* hip;
    QLineEdit* waistHipRatio;
};

// `ratioDecimals` is the waist-hip ratio's precision on that page; `context` ends the wiring.
void follow(const Fields& fields, int ratioDecimals, QObject* context);

} // namespace BodyMeasureFields
