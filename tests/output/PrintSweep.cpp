#include "PrintSweep.h"

#include "PdfReadBack.h"

#include "widgets/SegmentedControl.h"

#include "widgets/IconButton.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <optional>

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
// How far a field may reach into the one below it, rounded by the reader, before it covers it.
constexpr double Slack = 1;
// What every line of the Marks filling carries beside its token: a combining accent and an emoji
// that the installed faces have.
const QString AccentedWord = QStringLiteral("cafe\u0301");
const QString Emoji = QStringLiteral("\U0001F600");
const QString PrintedAccentedWord = QStringLiteral("caf\u00E9");
const QString ReplacementMark = QStringLiteral("\uFFFD");

const QRegularExpression& lineToken()
{
    static const QRegularExpression Line(QStringLiteral("q\\d{3}z\\d{2,3}"));
    return Line;
}

// "q007z12": field 7, line 12; "q007w12": the twelfth piece of field 7's long word.
QString token(int field, char kind, int piece)
{
    return QStringLiteral("q%1%2%3").arg(field, 3, 10, QLatin1Char('0')).arg(QLatin1Char(kind)).arg(piece, 2, 10, QLatin1Char('0'));
}

QStringList linesOf(int field, Filling filling)
{
    QStringList lines;
    const int count = filling == Filling::TwoLines ? 2 : filling == Filling::Lines ? 150 : 12;
    for (int line = 1; line <= count; ++line) {
        lines << token(field, 'z', line);
        if (filling == Filling::Marks)
            lines.last() += QLatin1Char(' ') + AccentedWord + Emoji;
    }
    return lines;
}

// What a control that takes a few characters only gets: three digits no date or measure prints.
QString shortMark(int field)
{
    return QStringLiteral("9%1").arg(field % 100, 2, 10, QLatin1Char('0'));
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

// Whether the user sees `control` and can use it as the page stands.
bool usable(QWidget* page, QWidget* control)
{
    if (!control->isVisibleTo(page) || !control->isEnabled())
        return false;
    // Controls a block does not need are moved out of its view rather than hidden.
    return !control->parentWidget() || control->parentWidget()->rect().intersects(control->geometry());
}

// Whether the user can type into `control` as the page stands.
bool typedInto(QWidget* page, QWidget* control)
{
    for (QWidget* parent = control->parentWidget(); parent && parent != page; parent = parent->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox*>(parent))
            return false;
    }
    if (!usable(page, namedControl(control)))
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

// Makes the choice `control` offers, as a click or a key does; false when it offers none.
bool choose(const Page& page, QWidget* control)
{
    const QString name = control->objectName();
    if (page.leftAlone.contains(name) || page.sectionBars.contains(name) || !usable(page.widget, control))
        return false;
    if (auto* selector = qobject_cast<SegmentedControl*>(control)) {
        QTest::mouseClick(selector->segment(0), Qt::LeftButton);
        return true;
    }
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        if (!box->isChecked())
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        return true;
    }
    if (auto* button = qobject_cast<QRadioButton*>(control)) {
        // The first button of its set.
        if (control->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).value(0) == button)
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->height() / 2, button->height() / 2));
        return true;
    }
    if (auto* list = qobject_cast<QComboBox*>(control); list && !list->isEditable()) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        return true;
    }
    if (auto* icon = qobject_cast<IconButton*>(control); icon && page.choiceIcons.contains(name)) {
        QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(2, 2));
        return true;
    }
    return false;
}

// A word of the printout, and the page it stands on.
struct Placed {
    int page;
    QRectF box;
};

// Where the field's words stand, page after page.
QList<Placed> placesOf(const PdfReadBack& pdf, const Field& field)
{
    QList<Placed> places;
    const QRegularExpression mark = field.kind == Field::Kind::Short
        ? QRegularExpression(QStringLiteral("(?<!\\d)%1(?!\\d)").arg(field.tokens.value(0)))
        : QRegularExpression(QRegularExpression::escape(field.tokens.value(0).left(5)));
    for (int page = 0; page < pdf.pageCount(); ++page) {
        for (const PdfReadBack::Word& word : pdf.words(page)) {
            if (mark.match(word.text).hasMatch())
                places << Placed{page, word.box};
        }
    }
    return places;
}

// Where a field begins and ends in reading order, and the columns it takes.
struct Extent {
    Placed first;
    Placed last;
    double left;
    double right;
};

std::optional<Extent> extentOf(const PdfReadBack& pdf, const Field& field)
{
    const QList<Placed> places = placesOf(pdf, field);
    if (places.isEmpty())
        return std::nullopt;
    Extent extent{places.first(), places.first(), places.first().box.left(), places.first().box.right()};
    for (const Placed& place : places) {
        if (std::pair(place.page, place.box.top()) < std::pair(extent.first.page, extent.first.box.top()))
            extent.first = place;
        if (std::pair(place.page, place.box.bottom()) > std::pair(extent.last.page, extent.last.box.bottom()))
            extent.last = place;
        extent.left = std::min(extent.left, place.box.left());
        extent.right = std::max(extent.right, place.box.right());
    }
    return extent;
}

// Whether what begins at `later` stands after `earlier`'s end: on a later page, or below it on
// its page where the two share a column (`sameColumn`); beside it otherwise.
bool after(const Placed& later, const Placed& earlier, bool sameColumn)
{
    if (later.page != earlier.page)
        return later.page > earlier.page;
    return !sameColumn || later.box.top() >= earlier.box.bottom() - Slack;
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
    return QStringLiteral("%1").arg(field.number, 3, 10, QLatin1Char('0'));
}

QStringList tokensOf(const QString& held)
{
    QStringList tokens;
    for (const QRegularExpressionMatch& match : lineToken().globalMatch(held))
        tokens << match.captured();
    return tokens;
}

} // namespace

QStringList typedLines(int number, Filling filling)
{
    return linesOf(number, filling);
}

Field filled(const QString& name, int number, Filling filling)
{
    if (filling == Filling::LongWord)
        return {name, {longWordOf(number)}, Field::Kind::Word, number};
    return {name, tokensOf(linesOf(number, filling).join(QLatin1Char('\n'))), Field::Kind::Lines, number};
}

QList<Field> fill(const Page& page, Filling filling)
{
    QList<Field> fields;
    if (filling == Filling::Nothing)
        return fields;
    QSet<QWidget*> done;
    int typed = 0;
    const auto typeShown = [&] {
        for (QWidget* control : page.widget->findChildren<QWidget*>()) {
            if (done.contains(control) || !typedInto(page.widget, control))
                continue;
            done.insert(control);
            const int number = page.firstNumber + typed++;
            const bool singleLine = qobject_cast<QLineEdit*>(control) != nullptr;
            const QString text = filling == Filling::LongWord
                ? longWordOf(number)
                : linesOf(number, filling).join(singleLine ? QLatin1Char(' ') : QLatin1Char('\n'));
            const QString name = namedControl(control)->objectName();
            const QString held = paste(control, text);
            if (held.contains(text.left(Token))) {
                if (filling == Filling::LongWord)
                    fields << Field{name, {held}, Field::Kind::Word, number, control};
                else
                    fields << Field{name, tokensOf(held), Field::Kind::Lines, number, control};
                continue;
            }
            // A box that takes a few characters only (a three-digit measure) holds no token: it
            // gets a mark it can hold.
            const QString mark = shortMark(number);
            if (paste(control, mark) == mark)
                fields << Field{name, {mark}, Field::Kind::Short, number, control};
        }
    };
    std::function<void()> fillShown = [&] {
        for (const auto& [name, text] : page.typedFirst) {
            auto* field = page.widget->findChild<QLineEdit*>(name);
            if (field && !done.contains(field) && typedInto(page.widget, field)) {
                done.insert(field);
                paste(field, text);
            }
        }
        // A choice may show further choices (the stage of an infertility), and fields to type.
        for (bool chose = true; chose;) {
            chose = false;
            for (QWidget* control : page.widget->findChildren<QWidget*>()) {
                if (!done.contains(control) && choose(page, control)) {
                    done.insert(control);
                    chose = true;
                }
            }
        }
        typeShown();
        for (const QString& name : page.revealButtons) {
            auto* button = page.widget->findChild<QPushButton*>(name);
            if (!button || done.contains(button) || !usable(page.widget, button))
                continue;
            done.insert(button);
            button->click();
            fillShown();
        }
    };
    fillShown();
    for (QTabWidget* tabs : page.widget->findChildren<QTabWidget*>()) {
        for (int tab = 0; tab < tabs->count() && tabs->isVisibleTo(page.widget); ++tab) {
            tabs->setCurrentIndex(tab);
            fillShown();
        }
    }
    for (SegmentedControl* bar : page.widget->findChildren<SegmentedControl*>()) {
        if (!page.sectionBars.contains(bar->objectName()) || !bar->isVisibleTo(page.widget))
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
    for (const Field& field : fields) {
        if (field.kind == Field::Kind::Short) {
            const qsizetype printed = placesOf(pdf, field).size();
            if (printed != 1)
                faults << QStringLiteral("%1: its mark %2 printed %3 times").arg(field.name, field.tokens.value(0)).arg(printed);
            continue;
        }
        if (field.kind == Field::Kind::Word) {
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
                for (const QRegularExpressionMatch& match : lineToken().globalMatch(word)) {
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

QStringList outOfOrder(const PdfReadBack& places, const QList<Field>& placedFields, const PdfReadBack& pdf,
                       const QList<Field>& fields)
{
    struct Compared {
        const Field* field;
        Extent place;   // in the layout's places
        Extent printed; // in the printout
    };
    QList<Compared> compared;
    for (const Field& field : fields) {
        const auto placed = std::find_if(placedFields.begin(), placedFields.end(),
                                         [&](const Field& other) {
                                             return field.control ? other.control == field.control : other.name == field.name;
                                         });
        if (placed == placedFields.end())
            continue;
        const std::optional<Extent> place = extentOf(places, *placed);
        const std::optional<Extent> printed = extentOf(pdf, field);
        if (place && printed)
            compared << Compared{&field, *place, *printed};
    }
    QStringList faults;
    for (const Compared& below : compared) {
        for (const Compared& above : compared) {
            if (&above == &below)
                continue;
            const bool sameColumn = above.place.left < below.place.right && below.place.left < above.place.right;
            const bool follows = below.place.first.page > above.place.last.page
                || (below.place.first.page == above.place.last.page && sameColumn
                    && below.place.first.box.top() >= above.place.last.box.bottom() - Slack);
            if (follows && !after(below.printed.first, above.printed.last, sameColumn)) {
                faults << QStringLiteral("%1 begins on page %2 before %3 ends on page %4")
                              .arg(below.field->name)
                              .arg(below.printed.first.page + 1)
                              .arg(above.field->name)
                              .arg(above.printed.last.page + 1);
                break;
            }
        }
    }
    return faults;
}

QStringList marksLost(const PdfReadBack& pdf, const QList<Field>& fields)
{
    qsizetype lines = 0;
    for (const Field& field : fields) {
        if (field.kind == Field::Kind::Lines)
            lines += field.tokens.size();
    }
    const QString text = pdf.allText().normalized(QString::NormalizationForm_C);
    QStringList faults;
    if (const qsizetype replaced = text.count(ReplacementMark))
        faults << QStringLiteral("%1 characters printed as the replacement mark").arg(replaced);
    if (const qsizetype accented = text.count(PrintedAccentedWord); accented < lines)
        faults << QStringLiteral("%1 of %2 accented words printed").arg(accented).arg(lines);
    return faults;
}

} // namespace PrintSweep
