#include "PrintSweep.h"

#include "PdfReadBack.h"

#include "widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace PrintSweep {

namespace {

// The length of a token: "q007z12".
constexpr int Token = 7;
constexpr int WordLength = 400;
constexpr double Margin = 18;
// A piece of a long word this long holds a whole token: it is that word's and no other's.
constexpr qsizetype MarkedPiece = 8;
// Word boxes come back from the reader rounded: an overlap this small is two words touching.
constexpr double OverlapWidth = 1;
constexpr double OverlapHeight = 2;

// "q007z12": field 7, line 12; "q007w12": the twelfth piece of field 7's long word.
QString token(int field, char kind, int piece)
{
    return QStringLiteral("q%1%2%3").arg(field, 3, 10, QLatin1Char('0')).arg(QLatin1Char(kind)).arg(piece, 2, 10, QLatin1Char('0'));
}

QStringList linesOf(int field, Filling filling)
{
    QStringList lines;
    const int count = filling == Filling::AFewLines ? 12 : 150;
    for (int line = 1; line <= count; ++line)
        lines << token(field, 'z', line);
    return lines;
}

QString longWordOf(int field)
{
    QString word;
    for (int piece = 1; word.size() + Token <= WordLength; ++piece)
        word += token(field, 'w', piece);
    return word.leftJustified(WordLength, QLatin1Char('x'));
}

// The control the user sees and that names the field: an editable combo box for its edit field.
QWidget* namedControl(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control->parentWidget()); combo && combo->lineEdit() == control)
        return combo;
    return control;
}

// Whether the user can type into `control` as the page stands.
bool typedInto(QWidget* page, QWidget* control)
{
    for (QWidget* parent = control->parentWidget(); parent && parent != page; parent = parent->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox*>(parent))
            return false;
    }
    QWidget* shown = namedControl(control);
    if (!shown->isVisibleTo(page) || !shown->isEnabled())
        return false;
    // Controls a block does not need are moved out of its view rather than hidden.
    if (shown->parentWidget() && !shown->parentWidget()->rect().intersects(shown->geometry()))
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return !line->isReadOnly();
    if (auto* area = qobject_cast<QPlainTextEdit*>(control))
        return !area->isReadOnly();
    if (auto* rich = qobject_cast<QTextEdit*>(control))
        return !rich->isReadOnly();
    return false;
}

// Puts `text` in place of what the control holds, as a paste does, and gives what it then holds.
QString paste(QWidget* control, const QString& text)
{
    control->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->selectAll();
        line->insert(text);
        return line->text();
    }
    if (auto* area = qobject_cast<QPlainTextEdit*>(control)) {
        area->selectAll();
        area->insertPlainText(text);
        return area->toPlainText();
    }
    auto* rich = qobject_cast<QTextEdit*>(control);
    rich->selectAll();
    rich->insertPlainText(text);
    return rich->toPlainText();
}

// Each page's words from the top, each row from the left.
QList<QStringList> wordsByPage(const PdfReadBack& pdf)
{
    QList<QStringList> pages;
    for (int page = 0; page < pdf.pageCount(); ++page) {
        QStringList words;
        for (const QString& row : pdf.wordsInRows(page))
            words += row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        pages << words;
    }
    return pages;
}

QString withoutPunctuationAtTheEnds(const QString& piece)
{
    qsizetype from = 0;
    qsizetype to = piece.size();
    while (from < to && piece.at(from).isPunct())
        ++from;
    while (to > from && piece.at(to - 1).isPunct())
        --to;
    return piece.mid(from, to - from);
}

QString fieldNumber(const Field& field)
{
    return field.tokens.value(0).mid(1, 3);
}

} // namespace

Field filled(const QString& name, int number, Filling filling)
{
    if (filling == Filling::LongWord)
        return {name, {longWordOf(number)}, true};
    return {name, linesOf(number, filling), false};
}

QList<Field> fillTypedControls(QWidget* page, Filling filling, const QStringList& sectionBars, int firstNumber)
{
    QList<Field> fields;
    QSet<QWidget*> filled;
    const auto fillShown = [&] {
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (filled.contains(control) || !typedInto(page, control))
                continue;
            filled.insert(control);
            const int number = firstNumber + int(filled.size()) - 1;
            const bool singleLine = qobject_cast<QLineEdit*>(control) != nullptr;
            const QString text = filling == Filling::LongWord
                ? longWordOf(number)
                : linesOf(number, filling).join(singleLine ? QLatin1Char(' ') : QLatin1Char('\n'));
            const QString held = paste(control, text);
            // A box that takes a few characters only (a three-digit measure) holds no whole token
            // that could be traced on the page.
            if (!held.contains(text.left(Token)))
                continue;
            Field field{namedControl(control)->objectName(), {}, filling == Filling::LongWord};
            field.tokens = field.oneWord ? QStringList{held}
                                         : held.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            fields << field;
        }
    };
    fillShown();
    for (QTabWidget* tabs : page->findChildren<QTabWidget*>()) {
        for (int tab = 0; tab < tabs->count() && tabs->isVisibleTo(page); ++tab) {
            tabs->setCurrentIndex(tab);
            fillShown();
        }
    }
    for (SegmentedControl* bar : page->findChildren<SegmentedControl*>()) {
        if (!sectionBars.contains(bar->objectName()) || !bar->isVisibleTo(page))
            continue;
        for (int segment = 0; segment < bar->count(); ++segment) {
            QTest::mouseClick(bar->segment(segment), Qt::LeftButton);
            fillShown();
        }
        QTest::mouseClick(bar->segment(0), Qt::LeftButton);
    }
    return fields;
}

QStringList missingOrRepeated(const PdfReadBack& pdf, const QList<Field>& fields)
{
    const QList<QStringList> pages = wordsByPage(pdf);
    QStringList faults;
    static const QRegularExpression Line(QStringLiteral("q\\d{3}z\\d{2,3}"));
    for (const Field& field : fields) {
        if (field.oneWord) {
            // The word's pieces, wherever it wrapped, in reading order; its number again after its end.
            const QString word = field.tokens.value(0);
            const QString mark = QStringLiteral("q%1w").arg(fieldNumber(field));
            qsizetype matched = 0;
            int again = 0;
            for (const QStringList& words : pages) {
                for (const QString& printedPiece : words) {
                    // What the layout prints around a value, as "(" before it or "/" between two.
                    const QString piece = withoutPunctuationAtTheEnds(printedPiece);
                    // A short piece may be anyone's; a line of the word is long unless it ends it.
                    const bool ownPiece = piece.size() >= MarkedPiece || matched + piece.size() == word.size();
                    if (matched < word.size() && ownPiece && word.mid(matched).startsWith(piece))
                        matched += piece.size();
                    else if (matched == word.size() && piece.contains(mark))
                        ++again;
                }
            }
            if (matched < word.size())
                faults << QStringLiteral("%1: %2 of %3 characters printed").arg(field.name).arg(matched).arg(word.size());
            if (again > 0)
                faults << QStringLiteral("%1: printed %2 more times").arg(field.name).arg(again);
            continue;
        }
        const QString mark = QStringLiteral("q%1z").arg(fieldNumber(field));
        QStringList printed;
        for (const QStringList& words : pages) {
            for (const QString& word : words) {
                if (!word.contains(mark))
                    continue;
                for (const QRegularExpressionMatch& match : Line.globalMatch(word)) {
                    if (match.captured().startsWith(mark))
                        printed << match.captured();
                }
            }
        }
        if (printed == field.tokens)
            continue;
        const QString last = printed.isEmpty() ? QStringLiteral("none") : printed.last().right(2);
        faults << QStringLiteral("%1: %2 of %3 lines printed, the last %4").arg(field.name).arg(printed.size()).arg(field.tokens.size()).arg(last);
    }
    return faults;
}

QStringList overlappingWords(const PdfReadBack& pdf)
{
    QStringList faults;
    for (int page = 0; page < pdf.pageCount(); ++page) {
        const QList<PdfReadBack::Word> words = pdf.words(page);
        for (qsizetype i = 0; i < words.size(); ++i) {
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const QRectF common = words[i].box.intersected(words[j].box);
                if (common.width() > OverlapWidth && common.height() > OverlapHeight)
                    faults << QStringLiteral("page %1: %2 / %3").arg(page + 1).arg(words[i].text.left(24), words[j].text.left(24));
            }
        }
    }
    return faults;
}

QStringList wordsNearTheEdges(const PdfReadBack& pdf)
{
    QStringList faults;
    for (int page = 0; page < pdf.pageCount(); ++page) {
        const QRectF inside = QRectF(QPointF(0, 0), pdf.pageSize(page)).adjusted(Margin, Margin, -Margin, -Margin);
        for (const PdfReadBack::Word& word : pdf.words(page)) {
            // Rounded by the reader, as the overlaps are.
            if (!inside.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box))
                faults << QStringLiteral("page %1: %2 at %3,%4-%5,%6")
                              .arg(page + 1)
                              .arg(word.text.left(24))
                              .arg(word.box.left(), 0, 'f', 0)
                              .arg(word.box.top(), 0, 'f', 0)
                              .arg(word.box.right(), 0, 'f', 0)
                              .arg(word.box.bottom(), 0, 'f', 0);
        }
    }
    return faults;
}

QStringList pagesWithoutThePatient(const PdfReadBack& pdf, const QString& patientWord)
{
    QStringList faults;
    for (int page = 1; page < pdf.pageCount(); ++page) {
        if (!pdf.text(page).contains(patientWord))
            faults << QStringLiteral("page %1 does not name the patient").arg(page + 1);
    }
    return faults;
}

} // namespace PrintSweep
