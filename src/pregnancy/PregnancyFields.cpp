/*
 * Puts a dating's three texts on the page or empties them together, so no text of an earlier FUR
 * outlives its date.
 */
#include "pregnancy/PregnancyFields.h"

#include <QLineEdit>

void PregnancyFields::showDating(const std::optional<PregnancyDating::Dating>& dating) const
{
    if (!dating) {
        clearDating();
        return;
    }
    dueDate->setText(dating->dueDate);
    gestation->setText(dating->gestation);
    trimester->setText(dating->trimester);
}

void PregnancyFields::clearDating() const
{
    dueDate->clear();
    gestation->clear();
    trimester->clear();
}
