#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class PdfReadBack;
class QWidget;

// A page's typed controls filled the way the printout sweep fills them, and the printout read back
// against what was typed.
namespace PrintSweep {

enum class Filling {
    AFewLines, // 12 numbered lines; a single-line control gets them as 12 words
    Lines,     // 150 numbered lines, or words
    LongWord   // one word of 400 characters, numbered inside
};

// One typed control and what it holds after the filling, token by token.
struct Field {
    QString name; // the control's object name
    QStringList tokens;
    bool oneWord = false;
};

// What the filling types into a field numbered `number` that is not a control of a page (a table's
// rows): its lines, or its long word.
Field filled(const QString& name, int number, Filling filling);

// Fills every control of `page` a user types into (single-line fields, text areas, editable combo
// boxes; not the hidden, disabled or read-only ones, nor the edit fields of spin boxes and dates),
// each with its own numbered text: what a field added to the page later is filled with as well.
// The sections behind every segment of the segmented controls named `sectionBars`, and every
// tab, are visited as a user visits them. A control whose validator, mask or length refuses the
// text keeps what it took, and is left out of the list when it took no whole token. The fields are numbered
// from `firstNumber` on, so that the fields of several fillings never share a number.
QList<Field> fillTypedControls(QWidget* page, Filling filling, const QStringList& sectionBars = {},
                               int firstNumber = 1);

// The faults of the printout, each one line naming the page or the field: a field whose tokens do
// not print exactly once and in order; two words overlapping by more than 1 × 2 points; a word
// within 18 points of a page's edge; a page after the first without `patientWord`.
QStringList missingOrRepeated(const PdfReadBack& pdf, const QList<Field>& fields);
QStringList overlappingWords(const PdfReadBack& pdf);
QStringList wordsNearTheEdges(const PdfReadBack& pdf);
QStringList pagesWithoutThePatient(const PdfReadBack& pdf, const QString& patientWord);

} // namespace PrintSweep
