#pragma once

#include "pregnancy/PregnancyDating.h"

#include <optional>

class QLineEdit;

// The pregnancy fields of a page: the FUR as typed, the hidden answer the page stores ("Si",
// "No" or empty) and the three texts the dating fills beside the FUR.
struct PregnancyFields {
    QLineEdit* lastPeriod = nullptr;
    QLineEdit* answer = nullptr;
    QLineEdit* gestation = nullptr;
    QLineEdit* dueDate = nullptr;
    QLineEdit* trimester = nullptr;

    // The due date, gestational age and trimester, in that order; a FUR or record date that
    // names no day leaves the three empty.
    void showDating(const std::optional<PregnancyDating::Dating>& dating) const;
    void clearDating() const;
};
