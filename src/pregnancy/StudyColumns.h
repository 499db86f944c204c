#pragma once

#include <QList>

// The eighteen fields of the studies sub-form and the column each one is kept in: the twelve
// gynaecological studies in the patient's row or in a note, the six pregnancy checks in a note
// only.
struct StudyColumn {
    const char* control;
    const char* historyColumn; // nullptr: the clinical history does not keep the field
    const char* noteColumn;
};

namespace StudyColumns {

const QList<StudyColumn>& all();

} // namespace StudyColumns
