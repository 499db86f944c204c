/*
 * Connects four measure fields to two result fields through textChanged; the result fields trigger
 * nothing themselves, so no update loops back.
 */
#include "history/BodyMeasureFields.h"

#include "history/BodyMeasures.h"

#include <QLineEdit>

namespace BodyMeasureFields {

void follow(const Fields& fields, int ratioDecimals, QObject* context)
{
    // `fields` is captured by value because the lambda outlives this call; the line edits must
    // live as long as the connections. Weight 70 and height 1.75 give 70 / 3.0625, shown as
    // "22.86".
    const auto updateIndex = [fields] {
        if (!fields.weight->text().isEmpty() && !fields.height->text().isEmpty())
            fields.bodyMassIndex->setText(BodyMeasures::bodyMassIndex(fields.weight->text(), fields.height->text()));
    };
    const auto updateRatio = [fields, ratioDecimals] {
        if (!fields.waist->text().isEmpty() && !fields.hip->text().isEmpty())
            fields.waistHipRatio->setText(
                BodyMeasures::waistHipRatio(fields.waist->text(), fields.hip->text(), ratioDecimals));
    };
    QObject::connect(fields.weight, &QLineEdit::textChanged, context, updateIndex);
    QObject::connect(fields.height, &QLineEdit::textChanged, context, updateIndex);
    QObject::connect(fields.waist, &QLineEdit::textChanged, context, updateRatio);
    QObject::connect(fields.hip, &QLineEdit::textChanged, context, updateRatio);
}

} // namespace BodyMeasureFields
