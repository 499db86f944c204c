#pragma once

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

class PdfReadBack;
class QWidget;

// A page's controls filled and chosen the way the printout sweep fills them, and the printout read
// back against what was typed.
namespace PrintSweep {

enum class Filling {
    TwoLines,  // 2 numbered lines: the layout's places, from which the order of the fields is read
    AFewLines, // 12 numbered lines; a single-line control gets them as 12 words
    Lines,     // 150 numbered lines, or words
    LongWord,  // one word of 400 characters, numbered inside
    Marks,     // 12 numbered lines, each with a word of a combining accent and an emoji
    Paragraphs, // one paragraph of 200 to 400 characters, its words numbered; stored rows a word each
    Nothing    // nothing typed and nothing chosen: the record as a new one prints
};

// One typed control and what it holds after the filling.
struct Field {
    enum class Kind {
        Lines, // numbered lines, or words: `tokens`
        Word,  // one long word: tokens[0]
        Short  // a control that takes a few characters only: tokens[0], a three-digit mark
    };
    QString name; // the control's object name
    QStringList tokens;
    Kind kind = Kind::Lines;
    int number = 0;
    bool typed = false; // into a control of the page; not what is stored (a table's rows)
};

// What the filling types into a field numbered `number` that is not a control of a page (a table's
// rows): its lines as typed, and the field they make (its lines' tokens, or its long word).
// `lines`, when given, is the count of lines of a filling of numbered lines instead of its own.
QStringList typedLines(int number, Filling filling, int lines = 0);
Field filled(const QString& name, int number, Filling filling, int lines = 0);

// A page to fill, and what the sweep leaves to the row or visits on it.
struct Page {
    QWidget* widget = nullptr;
    // Segmented controls whose segments show further sections: each is visited, none is a choice.
    QStringList sectionBars = {};
    // What the row chooses itself (the layout, the paper, what prints): left as the row set it.
    QStringList leftAlone = {};
    // Buttons that show further controls in the place of others ("Mostrar otras drogas"): pressed
    // once the shown ones are filled.
    QStringList revealButtons = {};
    // Icons that make a choice (a tick, an option, a rating), pressed where shown.
    QStringList choiceIcons = {};
    // Fields a choice needs filled first (the last period before "Embarazo: Si"), with their text;
    // they keep it.
    QList<QPair<QString, QString>> typedFirst = {};
    // The fields are numbered from here on, so that the fields of several fillings never share a number.
    int firstNumber = 1;
    // Each field's count of lines, instead of the filling's own (see typedLines).
    int lines = 0;
};

// Makes every choice of `page` (the first answer of each selector, every box ticked, the first
// button of each group, the last entry of each pick list, every choice icon) and fills every control
// a user types into (single-line fields, text areas, editable combo boxes; not the hidden, disabled
// or read-only ones, nor the edit fields of spin boxes and dates), each with its own numbered text:
// what a field or choice added to the page later is filled as well. The sections behind every
// segment of the section bars (and of the bars a section shows), every tab and what the reveal
// buttons show are visited as a user visits them. A control whose validator or mask refuses the text keeps what it took, and is left
// out of the list when it took no whole token; one that takes a few characters only gets a mark of
// three digits.
QList<Field> fill(const Page& page, Filling filling);

// The faults of the printout, each one line naming the page or the field: a field whose tokens do
// not print exactly once and in order; two words overlapping by more than 1 × 2 points; a word
// within 18 points of a page's edge; a page after the first without `patientWord`.
QStringList missingOrRepeated(const PdfReadBack& pdf, const QList<Field>& fields);
QStringList overlappingWords(const PdfReadBack& pdf);
QStringList wordsNearTheEdges(const PdfReadBack& pdf);
QStringList pagesWithoutThePatient(const PdfReadBack& pdf, const QString& patientWord);
// A word of a page after the first higher on its page than the first page's highest word: on a
// letterhead template, what the first page leaves free of the template's head is all a further
// page has too.
QStringList aboveTheFirstPage(const PdfReadBack& pdf);

// The fields of `pdf` out of the layout's order, which `places` shows (the same controls filled with
// two lines each, `placedFields`, matched by number and name): a field that stood below
// another one in its column, or on a later page, must begin after that one's end.
QStringList outOfOrder(const PdfReadBack& places, const QList<Field>& placedFields, const PdfReadBack& pdf,
                       const QList<Field>& fields);

// The faults of a printout's pages, each one line naming the page:
// - a word other than the footer's under the footer rule (a page without one is exempt);
QStringList belowTheFooterRule(const PdfReadBack& pdf);
// - a page after the first that holds nothing but its continuation heading (the rows down to the
//   last naming `patientName`) and its footer, and no picture of `pictures`' sizes; likewise, a
//   closing block (each of `closingTexts` as printed) alone on such a page;
QStringList emptyPages(const PdfReadBack& pdf, const QString& patientName, const QList<QSize>& pictures);
QStringList closingBlocksAlone(const PdfReadBack& pdf, const QStringList& closingTexts, const QString& patientName,
                               const QList<QSize>& pictures);
// - a closing block (each of `closingTexts` as printed, each of `closingFields` by its last line)
//   that does not come after the end of every field it follows in `places`; a closing field away
//   from the height of its place;
QStringList closingBlocksAstray(const PdfReadBack& places, const QList<Field>& placedFields, const PdfReadBack& pdf,
                                const QList<Field>& fields, const QStringList& closingTexts,
                                const QStringList& closingFields);
// - a signature (`signature` as printed) moved off the page of its place by what it closes, and a
//   field that begins on a later page than it: signed in the middle;
QStringList signedBeforeTheEnd(const PdfReadBack& places, const QList<Field>& placedFields, const PdfReadBack& pdf,
                               const QList<Field>& fields, const QString& signature);
// - a field's label (the caption that precedes its text in `places`, the patient's name aside)
//   printed more often than there;
QStringList labelsRepeated(const PdfReadBack& places, const QList<Field>& placedFields, const PdfReadBack& pdf,
                           const QString& patientName);
// - a field's caption (its label as labelsRepeated finds it, on one row, ending in a colon) that
//   is not printed on the page where the field's text begins, on its first row or just above it;
QStringList labelsApart(const PdfReadBack& places, const QList<Field>& placedFields, const PdfReadBack& pdf,
                        const QList<Field>& fields, const QString& patientName);
// - a page more than a quarter blank at its foot (its footer rule, else as low as that text reaches
//   on any page), words and pictures alike, while a field's text goes on on the next page.
QStringList pagesLeftBlank(const PdfReadBack& pdf, const QList<Field>& fields);

// The rows of page 1 that hold a word of `name`.
int linesNaming(const PdfReadBack& pdf, const QString& name);

// The faults of a filled form's fields, as missingOrRepeated: `texts` are the fields' values.
QStringList missingOrRepeatedInForm(const QStringList& texts, const QList<Field>& fields);

// Of the Marks filling: a character printed as the replacement mark (an emoji the reader cannot
// name, but a face drew, reads back as nothing), and fewer accented words than the lines carry.
QStringList marksLost(const QString& printedText, const QList<Field>& fields);

} // namespace PrintSweep
