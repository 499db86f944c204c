#pragma once

#include <QList>
#include <utility>

// The clinical history's column-to-control pairs, one list per field group, in the order the
// display and the save run them. The first of a pair is the paciente column, the second the
// object name of its control; "hc_ahf(0)" and "hc_ahf(1)" are the two family-history areas.
namespace HistoryColumns {

using Pair = std::pair<const char*, const char*>;

// Family history, other antecedents, personal data, habits and substance use (1, 4 and 5).
const QList<Pair>& familyAndHabits();
// Housing to infertility: pathological history, systems review, partner, gynaecology (1, 4, 5).
const QList<Pair>& adultHistory();
// The ophthalmology history and examination with its own family-history area (2).
const QList<Pair>& ophthalmology();
// Vital signs, examination, studies, diagnoses and treatment (1, 2, 4 and 5).
const QList<Pair>& vitalsToTreatment();
// The paediatric history (3).
const QList<Pair>& paediatrics();

} // namespace HistoryColumns
