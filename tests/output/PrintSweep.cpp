#include "PrintSweep.h"

#include "PdfReadBack.h"

#include "widgets/SegmentedControl.h"

#include "widgets/IconButton.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QImage>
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
#include <iterator>
#include <optional>

namespace PrintSweep {

namespace {

// The length of a token: "q007z12".
constexpr int Token = 7;
constexpr int WordLength = 400;
// A paragraph's fewest words, a token and a blank each: 200 characters, and up to twice as many.
constexpr int ParagraphWords = 25;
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

QStringList linesOf(int field, Filling filling, int lineCount)
{
    QStringList lines;
    const int count = lineCount > 0                   ? lineCount
        : filling == Filling::TwoLines                  ? 2
        : filling == Filling::Lines                     ? 150
        : filling == Filling::Paragraphs                ? ParagraphWords + (field * 7) % (ParagraphWords + 1)
                                                        : 12;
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

// What marks a printed word as the field's: its short mark alone, else its number.
class FieldMark {
public:
    explicit FieldMark(const Field& field)
        : m_short(field.kind == Field::Kind::Short)
        , m_number(field.tokens.value(0).left(5))
        , m_alone(m_short ? QRegularExpression(QStringLiteral("(?<!\\d)%1(?!\\d)").arg(field.tokens.value(0)))
                          : QRegularExpression())
    {
    }

    bool on(const QString& word) const { return m_short ? m_alone.match(word).hasMatch() : word.contains(m_number); }

private:
    bool m_short;
    QString m_number;
    QRegularExpression m_alone;
};

// Where the field's words stand, page after page.
QList<Placed> placesOf(const PdfReadBack& pdf, const Field& field)
{
    QList<Placed> places;
    const FieldMark mark(field);
    for (int page = 0; page < pdf.pageCount(); ++page) {
        for (const PdfReadBack::Word& word : pdf.words(page)) {
            if (mark.on(word.text))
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

// A field, or a closing block, where the layout places it and where the printout put it.
struct Compared {
    QString name;
    Extent place;   // in the layout's places
    Extent printed; // in the printout
};

bool sharesColumn(const Extent& one, const Extent& other)
{
    return one.left < other.right && other.left < one.right;
}

// Whether, in the layout's places, `later` comes after `earlier`'s end: on a later page, or below
// it in a column they share.
bool follows(const Extent& later, const Extent& earlier)
{
    if (later.first.page != earlier.last.page)
        return later.first.page > earlier.last.page;
    return sharesColumn(later, earlier) && later.first.box.top() >= earlier.last.box.bottom() - Slack;
}

// Whether two fillings' fields are one field: matched by number and name, never by control, as
// a page may make its controls anew between the fillings, and a new control may take the address
// of one that is gone.
bool sameField(const Field& one, const Field& other)
{
    return one.number == other.number && one.name == other.name;
}

// The fields printed both in the layout's places and in the printout.
QList<Compared> comparedFields(const PdfReadBack& places, const QList<Field>& placedFields, const PdfReadBack& pdf,
                               const QList<Field>& fields)
{
    QList<Compared> compared;
    for (const Field& field : fields) {
        const auto placed = std::find_if(placedFields.begin(), placedFields.end(),
                                         [&](const Field& other) { return sameField(field, other); });
        if (placed == placedFields.end())
            continue;
        const std::optional<Extent> place = extentOf(places, *placed);
        const std::optional<Extent> printed = extentOf(pdf, field);
        if (place && printed)
            compared << Compared{field.name, *place, *printed};
    }
    return compared;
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

// The faults missingOrRepeated names, of the words of each page.
QStringList missingOrRepeatedIn(const QList<QStringList>& pages, const QList<Field>& fields)
{
    QStringList faults;
    for (const Field& field : fields) {
        if (field.kind == Field::Kind::Short) {
            qsizetype printed = 0;
            const FieldMark mark(field);
            for (const QStringList& words : pages)
                printed += std::count_if(words.begin(), words.end(), [&](const QString& word) { return mark.on(word); });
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


} // namespace

QStringList typedLines(int number, Filling filling, int lines)
{
    return linesOf(number, filling, lines);
}

Field filled(const QString& name, int number, Filling filling, int lines)
{
    if (filling == Filling::LongWord)
        return {name, {longWordOf(number)}, Field::Kind::Word, number};
    return {name, tokensOf(linesOf(number, filling, lines).join(QLatin1Char('\n'))), Field::Kind::Lines, number};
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
                : linesOf(number, filling, page.lines)
                      .join(singleLine || filling == Filling::Paragraphs ? QLatin1Char(' ') : QLatin1Char('\n'));
            const QString name = namedControl(control)->objectName();
            const QString held = paste(control, text);
            if (held.contains(text.left(Token))) {
                if (filling == Filling::LongWord)
                    fields << Field{name, {held}, Field::Kind::Word, number, true};
                else
                    fields << Field{name, tokensOf(held), Field::Kind::Lines, number, true};
                continue;
            }
            // A box that takes a few characters only (a three-digit measure) holds no token: it
            // gets a mark it can hold.
            const QString mark = shortMark(number);
            if (paste(control, mark) == mark)
                fields << Field{name, {mark}, Field::Kind::Short, number, true};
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
    QSet<SegmentedControl*> visited;
    std::function<void()> visitSections = [&] {
        for (SegmentedControl* bar : page.widget->findChildren<SegmentedControl*>()) {
            if (!page.sectionBars.contains(bar->objectName()) || visited.contains(bar) || !bar->isVisibleTo(page.widget))
                continue;
            visited.insert(bar);
            for (int segment = 0; segment < bar->count(); ++segment) {
                QTest::mouseClick(bar->segment(segment), Qt::LeftButton);
                fillShown();
                // A section may show a bar of its own (the ophthalmology examination's sections).
                visitSections();
            }
            QTest::mouseClick(bar->segment(0), Qt::LeftButton);
        }
    };
    visitSections();
    return fields;
}

QStringList missingOrRepeated(const PdfReadBack& pdf, const QList<Field>& fields)
{
    return missingOrRepeatedIn(wordsByPage(pdf), fields);
}

QStringList missingOrRepeatedInForm(const QStringList& texts, const QList<Field>& fields)
{
    const QStringList words = texts.join(QLatin1Char(' ')).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return missingOrRepeatedIn({words}, fields);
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
    const QList<Compared> compared = comparedFields(places, placedFields, pdf, fields);
    QStringList faults;
    for (const Compared& below : compared) {
        for (const Compared& above : compared) {
            if (&above == &below || !follows(below.place, above.place))
                continue;
            if (!after(below.printed.first, above.printed.last, sharesColumn(above.place, below.place))) {
                faults << QStringLiteral("%1 begins on page %2 before %3 ends on page %4")
                              .arg(below.name)
                              .arg(below.printed.first.page + 1)
                              .arg(above.name)
                              .arg(above.printed.last.page + 1);
                break;
            }
        }
    }
    return faults;
}

QStringList marksLost(const QString& printedText, const QList<Field>& fields)
{
    qsizetype lines = 0;
    for (const Field& field : fields) {
        if (field.kind == Field::Kind::Lines)
            lines += field.tokens.size();
    }
    const QString text = printedText.normalized(QString::NormalizationForm_C);
    QStringList faults;
    if (const qsizetype replaced = text.count(ReplacementMark))
        faults << QStringLiteral("%1 characters printed as the replacement mark").arg(replaced);
    if (const qsizetype accented = text.count(PrintedAccentedWord); accented < lines)
        faults << QStringLiteral("%1 of %2 accented words printed").arg(accented).arg(lines);
    return faults;
}

namespace {

using Words = QList<PdfReadBack::Word>;

// The footer rule's colour, (58, 100, 154), faded to white at its edges: green above red and blue
// above green, which neither black text nor the cyan and blue test pictures are.
bool ruleColoured(QRgb pixel)
{
    return qGreen(pixel) - qRed(pixel) >= 10 && qBlue(pixel) - qGreen(pixel) >= 10;
}

// The letterhead's rules run from x 10 to 600; the header's stands at y 100, above the body.
constexpr int RuleLeft = 10;
constexpr int RuleRight = 600;
constexpr int BelowTheHeaderRule = 120;
// A word that reaches this far past the footer rule stands under it.
constexpr double UnderTheRule = 2;
// What the footer writes under its rule for a practice whose details are empty: the contact line.
const QStringList FooterWords = {QStringLiteral("Teléfonos:"), QStringLiteral("|"), QStringLiteral("E-mail:"),
                                 QStringLiteral("Horarios:"), QStringLiteral("Sitio"), QStringLiteral("Web:")};
// The share of a page's body that may stay blank at its foot while a text goes on on the next
// page: what did not fit whole there (a heading with its first lines, the last lines that keep
// with a closing block) is a few lines, well within it; a page that stopped early leaves far more.
constexpr double BlankShare = 0.25;

// The y of the page's footer rule, the lowest line of its colour across the page below the
// header, read from the page drawn at one pixel per point: first down a narrow strip of it, then
// along the rows where the strip meets the colour. None on a page without one.
std::optional<double> footerRule(const PdfReadBack& pdf, int page)
{
    constexpr int StripLeft = 300;
    constexpr int StripWidth = 8;
    const int height = int(pdf.pageSize(page).height());
    const QImage strip = pdf.render(page, QRect(StripLeft, 0, StripWidth, height));
    const auto stripRuled = [&strip](int y) {
        for (int x = 0; x < strip.width(); ++x) {
            if (!ruleColoured(strip.pixel(x, y)))
                return false;
        }
        return true;
    };
    for (int bottom = strip.height() - 1; bottom >= BelowTheHeaderRule; --bottom) {
        if (!stripRuled(bottom))
            continue;
        int top = bottom;
        while (top > BelowTheHeaderRule && stripRuled(top - 1))
            --top;
        const QImage band = pdf.render(page, QRect(0, top, RuleRight + RuleLeft, bottom - top + 1));
        for (int y = 0; y < band.height(); ++y) {
            int coloured = 0;
            for (int x = RuleLeft + 2; x < RuleRight - 2; ++x)
                coloured += ruleColoured(band.pixel(x, y));
            if (coloured >= 0.9 * (RuleRight - RuleLeft - 4))
                return top;
        }
        bottom = top;
    }
    return std::nullopt;
}

// The lowest point between `from` and `bottom` at which the page draws anything, words and
// pictures alike; `from` where it draws nothing there.
double lowestDrawn(const PdfReadBack& pdf, int page, double from, double bottom)
{
    // Coarse, so quick: a few points make no share of a page.
    constexpr double DotsPerInch = 24;
    constexpr double Scale = DotsPerInch / 72;
    constexpr int Light = 200;
    const QRect region(0, int(from * Scale) + 1, int(pdf.pageSize(page).width() * Scale), int((bottom - from) * Scale) - 2);
    if (region.height() <= 0)
        return from;
    const QImage drawn = pdf.render(page, region, DotsPerInch);
    for (int y = drawn.height() - 1; y >= 0; --y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (qGray(drawn.pixel(x, y)) < Light)
                return (region.top() + y + 1) / Scale;
        }
    }
    return from;
}

// The page's words in rows, top row first, each row from the left: a word joins the row whose
// first word's height holds its middle.
QList<Words> rowsOf(Words words)
{
    std::sort(words.begin(), words.end(), [](const PdfReadBack::Word& a, const PdfReadBack::Word& b) {
        return a.box.top() != b.box.top() ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
    });
    QList<Words> rows;
    for (const PdfReadBack::Word& word : words) {
        const double middle = word.box.center().y();
        if (rows.isEmpty() || middle > rows.last().first().box.bottom())
            rows.append(Words{});
        rows.last().append(word);
    }
    for (Words& row : rows)
        std::sort(row.begin(), row.end(),
                  [](const PdfReadBack::Word& a, const PdfReadBack::Word& b) { return a.box.left() < b.box.left(); });
    return rows;
}

// Where the words of `phrase` stand one after the other in a row, page after page.
QList<Placed> phrasePlaces(const PdfReadBack& pdf, const QStringList& phrase)
{
    QList<Placed> places;
    for (int page = 0; page < pdf.pageCount() && !phrase.isEmpty(); ++page) {
        for (const Words& row : rowsOf(pdf.words(page))) {
            for (qsizetype start = 0; start + phrase.size() <= row.size(); ++start) {
                QRectF box;
                bool matches = true;
                for (qsizetype word = 0; word < phrase.size() && matches; ++word) {
                    matches = row[start + word].text == phrase[word];
                    box |= row[start + word].box;
                }
                if (matches)
                    places << Placed{page, box};
            }
        }
    }
    return places;
}

// A name's words as the reader gives them back: an accent composed with its letter.
QStringList wordsOf(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool names(const QStringList& nameWords, const QString& word)
{
    return nameWords.contains(word.normalized(QString::NormalizationForm_C));
}

Extent extentOfPlace(const Placed& place)
{
    return {place, place, place.box.left(), place.box.right()};
}

// A word of what the filling typed, or of what the layout prints around it: a line's token, a
// piece of a long word, a mark.
bool typedWord(const QString& word)
{
    return std::any_of(word.begin(), word.end(), [](QChar character) { return character.isDigit(); })
        || !std::any_of(word.begin(), word.end(), [](QChar character) { return character.isLetter(); });
}

// The words that precede the field's first line in the layout's places: the caption just left of
// it on its row, else the one just above it, reaching over its start.
QStringList labelOf(const PdfReadBack& places, const Field& field)
{
    const std::optional<Extent> extent = extentOf(places, field);
    if (!extent)
        return {};
    const QRectF first = extent->first.box;
    const QList<Words> rows = rowsOf(places.words(extent->first.page));
    constexpr double WordGap = 12;
    constexpr double CaptionGap = 30;
    constexpr double RowGap = 20;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const auto own = std::find_if(rows[r].begin(), rows[r].end(),
                                      [&](const PdfReadBack::Word& word) { return word.box == first; });
        if (own == rows[r].end())
            continue;
        // The run of caption words that ends just left of the first line.
        QStringList label;
        double left = first.left();
        for (auto word = std::make_reverse_iterator(own); word != rows[r].rend(); ++word) {
            const double gap = left - word->box.right();
            if (typedWord(word->text) || gap > (label.isEmpty() ? CaptionGap : WordGap))
                break;
            label.prepend(word->text);
            left = word->box.left();
        }
        if (!label.isEmpty() || r == 0 || first.top() - rows[r - 1].first().box.bottom() > RowGap)
            return label;
        // The run of caption words on the row above that reaches over the first line's start.
        const Words& above = rows[r - 1];
        for (qsizetype start = 0; start < above.size(); ++start) {
            qsizetype end = start;
            while (end + 1 < above.size() && above[end + 1].box.left() - above[end].box.right() <= WordGap)
                ++end;
            if (above[start].box.left() <= first.left() + WordGap && above[end].box.right() >= first.left()) {
                for (qsizetype word = start; word <= end; ++word) {
                    if (typedWord(above[word].text))
                        return {};
                    label << above[word].text;
                }
                return label;
            }
            start = end;
        }
        return {};
    }
    return {};
}

// Whether the page of `block` holds nothing but the block, the continuation heading (the rows
// down to the last that names the patient, in the page's top third), what stands under the
// footer rule and no picture of `pictures`' sizes.
bool holdsNothingBut(const PdfReadBack& pdf, const Placed& block, const QStringList& nameWords, const QList<QSize>& pictures)
{
    const QList<Words> rows = rowsOf(pdf.words(block.page));
    const double topThird = pdf.pageSize(block.page).height() / 3;
    qsizetype body = 0;
    for (qsizetype row = 0; row < rows.size() && rows[row].first().box.top() < topThird; ++row) {
        if (std::any_of(rows[row].begin(), rows[row].end(),
                        [&](const PdfReadBack::Word& word) { return names(nameWords, word.text); }))
            body = row + 1;
    }
    const std::optional<double> rule = footerRule(pdf, block.page);
    for (qsizetype row = body; row < rows.size(); ++row) {
        for (const PdfReadBack::Word& word : rows[row]) {
            const bool underTheRule = rule && word.box.bottom() > *rule + UnderTheRule;
            if (!underTheRule && !block.box.intersects(word.box))
                return false;
        }
    }
    const QList<QSize> drawn = pdf.pictureSizes(block.page);
    return std::none_of(drawn.begin(), drawn.end(), [&](QSize size) { return pictures.contains(size); });
}

} // namespace

QStringList aboveTheFirstPage(const PdfReadBack& pdf)
{
    const QList<PdfReadBack::Word> first = pdf.words(0);
    if (first.isEmpty())
        return {};
    const double top = std::min_element(first.begin(), first.end(), [](const auto& one, const auto& other) {
                           return one.box.top() < other.box.top();
                       })->box.top();
    QStringList faults;
    for (int page = 1; page < pdf.pageCount(); ++page) {
        for (const PdfReadBack::Word& word : pdf.words(page)) {
            if (word.box.top() < top - Slack) {
                faults << QStringLiteral("page %1: %2 at y %3, above the first page's highest word at %4")
                              .arg(page + 1)
                              .arg(word.text.left(24))
                              .arg(word.box.top(), 0, 'f', 0)
                              .arg(top, 0, 'f', 0);
                break;
            }
        }
    }
    return faults;
}

QStringList belowTheFooterRule(const PdfReadBack& pdf)
{
    QStringList faults;
    for (int page = 0; page < pdf.pageCount(); ++page) {
        const std::optional<double> rule = footerRule(pdf, page);
        if (!rule)
            continue;
        for (const PdfReadBack::Word& word : pdf.words(page)) {
            if (word.box.bottom() > *rule + UnderTheRule && !FooterWords.contains(word.text))
                faults << QStringLiteral("page %1: %2 at y %3 under the footer rule at %4")
                              .arg(page + 1)
                              .arg(word.text.left(24))
                              .arg(word.box.top(), 0, 'f', 0)
                              .arg(*rule, 0, 'f', 0);
        }
    }
    return faults;
}

QStringList closingBlocksAlone(const PdfReadBack& pdf, const QStringList& closingTexts, const QString& patientName,
                               const QList<QSize>& pictures)
{
    const QStringList nameWords = wordsOf(patientName);
    QStringList faults;
    for (const QString& text : closingTexts) {
        for (const Placed& block : phrasePlaces(pdf, text.split(QLatin1Char(' '), Qt::SkipEmptyParts))) {
            if (block.page > 0 && holdsNothingBut(pdf, block, nameWords, pictures))
                faults << QStringLiteral("\"%1\" alone on page %2").arg(text).arg(block.page + 1);
        }
    }
    return faults;
}

QStringList emptyPages(const PdfReadBack& pdf, const QString& patientName, const QList<QSize>& pictures)
{
    const QStringList nameWords = wordsOf(patientName);
    QStringList faults;
    for (int page = 1; page < pdf.pageCount(); ++page) {
        if (holdsNothingBut(pdf, Placed{page, QRectF()}, nameWords, pictures))
            faults << QStringLiteral("page %1 holds nothing but its heading").arg(page + 1);
    }
    return faults;
}

QStringList closingBlocksAstray(const PdfReadBack& places, const QList<Field>& placedFields, const PdfReadBack& pdf,
                                const QList<Field>& fields, const QStringList& closingTexts, const QStringList& closingFields)
{
    const QList<Compared> compared = comparedFields(places, placedFields, pdf, fields);
    struct Block {
        QString name;
        Placed place;
        Placed printed;
        bool atItsPlace; // stands where the layout places it, on whichever page
    };
    QList<Block> blocks;
    for (const QString& text : closingTexts) {
        const QStringList phrase = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QList<Placed> placed = phrasePlaces(places, phrase);
        const QList<Placed> printed = phrasePlaces(pdf, phrase);
        // A layout that prints the text more than once closes with the last (a label's repeats
        // are labelsRepeated's to tell).
        for (qsizetype fromTheEnd = 1; fromTheEnd <= std::min(placed.size(), printed.size()); ++fromTheEnd)
            blocks << Block{QStringLiteral("\"%1\"").arg(text), placed[placed.size() - fromTheEnd],
                            printed[printed.size() - fromTheEnd], false};
    }
    for (const QString& name : closingFields) {
        const auto field
            = std::find_if(compared.begin(), compared.end(), [&](const Compared& one) { return one.name == name; });
        // A closing field stands where its first line does; a long one runs on below its place.
        if (field != compared.end())
            blocks << Block{name, field->place.first, field->printed.first, true};
    }
    QStringList faults;
    for (const Block& block : blocks) {
        const Extent place = extentOfPlace(block.place);
        const Placed& at = block.printed;
        // The texts it closes: those it follows in the layout's places.
        QString unclosed;
        for (const Compared& field : compared) {
            if (field.name != block.name && follows(place, field.place)
                && !after(at, field.printed.last, sharesColumn(place, field.place))) {
                unclosed = field.name;
                break;
            }
        }
        const QString where
            = QStringLiteral("%1 on page %2 at y %3").arg(block.name).arg(at.page + 1).arg(at.box.top(), 0, 'f', 0);
        if (!unclosed.isEmpty())
            faults << QStringLiteral("%1, before the end of %2").arg(where, unclosed);

        else if (block.atItsPlace && std::abs(at.box.top() - block.place.box.top()) > Slack)
            faults << QStringLiteral("%1, away from its place at y %2").arg(where).arg(block.place.box.top(), 0, 'f', 0);
    }
    return faults;
}

QStringList signedBeforeTheEnd(const PdfReadBack& places, const QList<Field>& placedFields, const PdfReadBack& pdf,
                               const QList<Field>& fields, const QString& signature)
{
    const QStringList phrase = signature.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QList<Placed> placed = phrasePlaces(places, phrase);
    const QList<Placed> printed = phrasePlaces(pdf, phrase);
    if (placed.isEmpty() || printed.isEmpty())
        return {};
    const Placed& place = placed.last();
    const Placed& at = printed.last();
    // At its page it closes that page; moved off it, it closes the printout.
    if (at.page <= place.page)
        return {};
    QStringList faults;
    for (const Compared& field : comparedFields(places, placedFields, pdf, fields)) {
        if (field.printed.first.page > at.page)
            faults << QStringLiteral("\"%1\" moved to page %2, and %3 begins after it on page %4")
                          .arg(signature)
                          .arg(at.page + 1)
                          .arg(field.name)
                          .arg(field.printed.first.page + 1);
    }
    return faults;
}

QStringList labelsRepeated(const PdfReadBack& places, const QList<Field>& placedFields, const PdfReadBack& pdf,
                           const QString& patientName)
{
    const QStringList nameWords = wordsOf(patientName);
    QStringList faults;
    QSet<QString> seen;
    for (const Field& field : placedFields) {
        // The stored rows of a table have a heading of the table's, which each of its pages carries.
        if (!field.typed)
            continue;
        const QStringList label = labelOf(places, field);
        const QString text = label.join(QLatin1Char(' '));
        // The patient's name above a text is the continuation heading, which every page carries.
        const bool naming
            = std::any_of(label.begin(), label.end(), [&](const QString& word) { return names(nameWords, word); });
        if (label.isEmpty() || naming || seen.contains(text))
            continue;
        seen.insert(text);
        const QList<Placed> printed = phrasePlaces(pdf, label);
        const qsizetype expected = phrasePlaces(places, label).size();
        if (printed.size() <= expected)
            continue;
        QStringList pages;
        for (const Placed& place : printed)
            pages << QString::number(place.page + 1);
        faults << QStringLiteral("the label \"%1\" of %2 printed %3 times (on pages %4), %5 in the layout's places")
                      .arg(text, field.name)
                      .arg(printed.size())
                      .arg(pages.join(QLatin1Char(',')))
                      .arg(expected);
    }
    return faults;
}

QStringList labelsApart(const PdfReadBack& places, const QList<Field>& placedFields, const PdfReadBack& pdf,
                        const QList<Field>& fields, const QString& patientName)
{
    // A label stands on its text's first row, or on a row just above it.
    constexpr double Above = 40;
    const QStringList nameWords = wordsOf(patientName);
    QStringList faults;
    for (const Field& placed : placedFields) {
        if (!placed.typed)
            continue;
        const QStringList label = labelOf(places, placed);
        const bool naming
            = std::any_of(label.begin(), label.end(), [&](const QString& word) { return names(nameWords, word); });
        const auto field
            = std::find_if(fields.begin(), fields.end(), [&](const Field& typed) { return sameField(typed, placed); });
        // A caption ends in a colon; a line that ends in a choice ("Tabaquismo: Si") is an answer.
        const bool caption = !label.isEmpty() && label.last().endsWith(QLatin1Char(':'));
        if (!caption || naming || field == fields.end())
            continue;
        const std::optional<Extent> printed = extentOf(pdf, *field);
        if (!printed)
            continue;
        const Placed& start = printed->first;
        const QList<Placed> labels = phrasePlaces(pdf, label);
        const bool withItsText = std::any_of(labels.begin(), labels.end(), [&](const Placed& at) {
            return at.page == start.page && at.box.top() <= start.box.top() + Slack
                && at.box.bottom() >= start.box.top() - Above;
        });
        // A label that wraps inside a paragraph of captions is no phrase of one row to look for.
        if (labels.isEmpty())
            continue;
        if (!withItsText)
            faults << QStringLiteral("the label \"%1\" of %2 stands apart from its text's start on page %3 at y %4, on page %5 at y %6")
                          .arg(label.join(QLatin1Char(' ')), placed.name)
                          .arg(start.page + 1)
                          .arg(start.box.top(), 0, 'f', 0)
                          .arg(labels.last().page + 1)
                          .arg(labels.last().box.top(), 0, 'f', 0);
    }
    return faults;
}

QStringList pagesLeftBlank(const PdfReadBack& pdf, const QList<Field>& fields)
{
    QList<QSet<int>> pagesOfFields;
    for (const Field& field : fields) {
        QSet<int> pages;
        for (const Placed& place : placesOf(pdf, field))
            pages.insert(place.page);
        pagesOfFields << pages;
    }
    // Where each page's body ends: at its footer rule, else as low as the text that goes on
    // reaches on any page (a pad keeps the foot of its sheet for its own items).
    QList<std::optional<double>> rules;
    for (int page = 0; page < pdf.pageCount(); ++page)
        rules << footerRule(pdf, page);
    const auto reachOf = [&](const Field& field) {
        double reach = 0;
        for (const Placed& place : placesOf(pdf, field)) {
            if (!rules[place.page] || place.box.bottom() <= *rules[place.page] + UnderTheRule)
                reach = std::max(reach, place.box.bottom());
        }
        return reach;
    };
    QStringList faults;
    for (int page = 0; page + 1 < pdf.pageCount(); ++page) {
        const auto goesOn = std::find_if(pagesOfFields.begin(), pagesOfFields.end(), [page](const QSet<int>& pages) {
            return pages.contains(page) && pages.contains(page + 1);
        });
        if (goesOn == pagesOfFields.end())
            continue;
        const double bottom = rules[page] ? *rules[page] : reachOf(fields[goesOn - pagesOfFields.begin()]);
        double top = bottom;
        double lowest = 0;
        for (const PdfReadBack::Word& word : pdf.words(page)) {
            if (word.box.bottom() > bottom + UnderTheRule)
                continue;
            top = std::min(top, word.box.top());
            lowest = std::max(lowest, word.box.bottom());
        }
        double blank = (bottom - lowest) / (bottom - top);
        // Pictures under the words fill the page as well.
        if (blank > BlankShare)
            blank = (bottom - lowestDrawn(pdf, page, lowest, bottom)) / (bottom - top);
        if (blank > BlankShare)
            faults << QStringLiteral("page %1: the lowest %2 % blank (from y %3 to %4) while %5 goes on on page %6")
                          .arg(page + 1)
                          .arg(qRound(100 * blank))
                          .arg(lowest, 0, 'f', 0)
                          .arg(bottom, 0, 'f', 0)
                          .arg(fields[goesOn - pagesOfFields.begin()].name)
                          .arg(page + 2);
    }
    return faults;
}

int linesNaming(const PdfReadBack& pdf, const QString& name)
{
    const QStringList nameWords = wordsOf(name);
    const QList<Words> rows = rowsOf(pdf.words(0));
    return int(std::count_if(rows.begin(), rows.end(), [&](const Words& row) {
        return std::any_of(row.begin(), row.end(), [&](const PdfReadBack::Word& word) { return names(nameWords, word.text); });
    }));
}

} // namespace PrintSweep
