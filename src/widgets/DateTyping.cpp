#include "widgets/DateTyping.h"

#include "platform/Clock.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStringList>

namespace {

// The fields of a display format ("dd/MM/yyyy HH:mm:ss") and the texts between them.
struct FormatLayout {
    QList<QChar> letters;  // d, M, y, H, h, m, s
    QList<int> lengths;    // letters per field
    QStringList separators; // separators[i] follows field i
};

bool isFieldLetter(QChar c)
{
    return QStringView(u"dMyHhms").contains(c);
}

FormatLayout layoutOf(const QString& format)
{
    FormatLayout layout;
    QString separator;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (!isFieldLetter(c)) {
            separator += c;
            continue;
        }
        if (!layout.letters.isEmpty() && layout.letters.last() == c && separator.isEmpty()) {
            ++layout.lengths.last();
            continue;
        }
        if (!layout.letters.isEmpty())
            layout.separators.append(separator);
        separator.clear();
        layout.letters.append(c);
        layout.lengths.append(1);
    }
    layout.separators.append(separator);
    return layout;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// What a person types between the fields of a date, and of a time after it.
bool isSeparator(QChar c)
{
    return QStringView(u"/-. :").contains(c);
}

// The highest value a field of two digits takes.
int highestOf(QChar letter)
{
    switch (letter.unicode()) {
    case u'd': return 31;
    case u'M': return 12;
    case u'H': return 23;
    case u'h': return 12;
    default: return 59; // minutes, seconds
    }
}

} // namespace

DateTyping* DateTyping::install(QDateTimeEdit* editor, const QDate& earliest, Latest latest)
{
    return new DateTyping(editor, earliest, std::move(latest));
}

DateTyping::DateTyping(QDateTimeEdit* editor, const QDate& earliest, Latest latest)
    : QObject(editor)
    , m_editor(editor)
    , m_earliest(earliest)
    , m_latest(std::move(latest))
{
    refreshRange();
    editor->installEventFilter(this);
}

QDateTime DateTyping::read(const QString& text, const QString& displayFormat)
{
    QList<int> numbers;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isAsciiDigit(text.at(i))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isAsciiDigit(text.at(end)))
            ++end;
        // Nine digits and more name no field of a date.
        numbers.append(end - i > 8 ? -1 : text.mid(i, end - i).toInt());
        i = end;
    }
    const FormatLayout layout = layoutOf(displayFormat);
    if (numbers.size() != layout.letters.size())
        return {};
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    for (qsizetype field = 0; field < numbers.size(); ++field) {
        switch (layout.letters.at(field).unicode()) {
        case u'd': day = numbers.at(field); break;
        case u'M': month = numbers.at(field); break;
        case u'y': year = numbers.at(field); break;
        case u'H':
        case u'h': hour = numbers.at(field); break;
        case u'm': minute = numbers.at(field); break;
        case u's': second = numbers.at(field); break;
        }
    }
    // QDate takes year 0 for 1 BC; a typed year 0 is no year.
    const QDate date = year < 1 ? QDate() : QDate(year, month, day);
    const QTime time(hour, minute, second);
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

void DateTyping::allowNoDate()
{
    m_noDateAllowed = true;
    m_editor->setSpecialValueText(QStringLiteral(" ")); // an empty special text would be none
    refreshRange();
    if (auto* line = m_editor->findChild<QLineEdit*>()) {
        line->installEventFilter(this);
        // A date shown, by code, the steppers or the calendar, replaces the refused entry.
        connect(line, &QLineEdit::textChanged, this, [this] {
            if (!m_typing)
                dropRefusal();
        });
    }
}

QString DateTyping::refusedEntry() const
{
    return m_refusal && !m_refusal->isHidden() ? m_refusal->text() : QString();
}

bool DateTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (m_refusal && watched == m_refusal->parentWidget() && event->type() == QEvent::Resize)
        m_refusal->setGeometry(m_refusal->parentWidget()->rect());
    // The editor's calendar pop-up is made the first time it opens.
    if (watched == m_editor && event->type() == QEvent::ChildAdded)
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    if (watched != m_editor && event->type() == QEvent::Show)
        calendarShown(qobject_cast<QWidget*>(watched));
    // An editor being destroyed is a QDateTimeEdit no more: its focus leaving takes nothing.
    if (watched != m_editor || !qobject_cast<QDateTimeEdit*>(watched))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        refreshRange();
        break;
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        finishEntry();
        break;
    default:
        break;
    }
    return false;
}

void DateTyping::calendarShown(QWidget* popup)
{
    if (!m_noDateAllowed || !popup || !popup->isWindow() || m_editor->date() != noDate())
        return;
    // The day that stands for no date lies a century back: the calendar opens at this month.
    if (auto* calendar = popup->findChild<QCalendarWidget*>()) {
        const QDate today = platform::clock().today();
        calendar->setCurrentPage(today.year(), today.month());
    }
}

bool DateTyping::keyPressed(QKeyEvent* key)
{
    if (m_editor->isReadOnly())
        return false;
    const bool plain = !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    const QString text = key->text();
    if (plain && text.size() == 1 && isAsciiDigit(text.at(0))) {
        typeDigit(text.at(0));
        return true;
    }
    if (!m_typing)
        return false;
    if (plain && text.size() == 1 && isSeparator(text.at(0))) {
        typeSeparator();
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Escape:
        dropEntry();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finishEntry();
        return true;
    case Qt::Key_Backspace:
        takeBackDigit();
        return true;
    default:
        // Moving away (arrows, Tab, Page Up …) takes the entry first.
        finishEntry();
        return false;
    }
}

void DateTyping::typeDigit(QChar digit)
{
    if (!m_typing)
        startEntry();
    const FormatLayout layout = layoutOf(m_editor->displayFormat());
    const int last = int(m_typed.size()) - 1;
    if (m_field > last)
        return;
    QString& field = m_typed[m_field];
    field += digit;
    const QChar letter = layout.letters.value(m_field);
    // A year takes as many digits as the format shows it with; the other fields two, or one that
    // no second digit can follow (a day of 4, a month of 2).
    const bool full = letter == u'y' ? field.size() >= layout.lengths.value(m_field)
                                     : field.size() >= 2 || field.toInt() * 10 > highestOf(letter);
    m_advanced = full && m_field < last;
    if (full && m_field == last) {
        // A full last field ends the entry: the date is taken at once.
        finishEntry();
        return;
    }
    if (full)
        ++m_field;
    showEntry();
}

void DateTyping::typeSeparator()
{
    if (m_advanced) {
        m_advanced = false; // the field was completed by its digits: this is its separator
        return;
    }
    if (m_field < int(m_typed.size()) - 1)
        ++m_field;
    showEntry();
}

void DateTyping::takeBackDigit()
{
    m_advanced = false;
    if (m_typed.at(m_field).isEmpty() && m_field > 0)
        --m_field;
    m_typed[m_field].chop(1);
    showEntry();
}

// The editor neither sees nor checks the digits of an entry: it would refuse an in-between date
// (a 31 while it shows April, a later day or month while it shows today) and drop the digit.
void DateTyping::startEntry()
{
    refreshRange();
    dropRefusal();
    m_typing = true;
    m_before = m_editor->dateTime();
    m_typed = QStringList(m_editor->sectionCount(), QString());
    m_field = 0;
    m_advanced = false;
    m_editor->blockSignals(true);
    // Nor are the texts shown on the way checked: the editor's checker would put its own back.
    if (auto* line = m_editor->findChild<QLineEdit*>()) {
        m_validator = line->validator();
        line->setValidator(nullptr);
    }
}

void DateTyping::finishEntry()
{
    if (!m_typing)
        return;
    const QDateTime typed = typedMoment();
    const bool take = typed.isValid() && typed.date() >= m_earliest && typed.date() <= m_editor->maximumDate();
    const QString entry = entryText();
    endEntry();
    if (!take) {
        if (m_noDateAllowed)
            showRefusal(entry);
        return;
    }
    m_editor->setDateTime(typed);
    emit taken(typed);
}

void DateTyping::dropEntry()
{
    endEntry();
}

void DateTyping::endEntry()
{
    m_typing = false;
    if (auto* line = m_editor->findChild<QLineEdit*>())
        line->setValidator(m_validator);
    // Shown again silently, so that taking the typed moment reports one change.
    m_editor->setDateTime(m_before);
    m_editor->blockSignals(false);
}

// The fields of the moment shown when the entry started, as the format shows them.
QStringList DateTyping::fieldsBefore() const
{
    return m_before.toString(m_editor->displayFormat())
        .split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
}

// The fields as typed, each one not typed as it stood before the entry. The editor's own text is
// no witness: it drops digits it refuses and moves a 31 February to the 28th.
QDateTime DateTyping::typedMoment() const
{
    QStringList fields = fieldsBefore();
    if (fields.size() != m_typed.size())
        return {};
    for (qsizetype field = 0; field < fields.size(); ++field) {
        if (!m_typed.at(field).isEmpty())
            fields[field] = m_typed.at(field);
    }
    return read(fields.join(QLatin1Char('/')), m_editor->displayFormat());
}

QString DateTyping::entryText() const
{
    const QStringList before = fieldsBefore();
    if (before.size() != m_typed.size())
        return {};
    const FormatLayout layout = layoutOf(m_editor->displayFormat());
    QString text;
    for (qsizetype field = 0; field < m_typed.size(); ++field)
        text += (m_typed.at(field).isEmpty() ? before.at(field) : m_typed.at(field)) + layout.separators.value(field);
    return text;
}

// Shown over the editor's text, which the editor puts back to its date whenever it reads it.
void DateTyping::showRefusal(const QString& typed)
{
    auto* line = m_editor->findChild<QLineEdit*>();
    if (!line)
        return;
    if (!m_refusal) {
        m_refusal = new QLabel(line);
        m_refusal->setObjectName(QStringLiteral("fechaInvalida"));
        m_refusal->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_refusal->setAutoFillBackground(true);
        m_refusal->setIndent(line->textMargins().left() + 2);
        // Red on the field's own background, whatever the labels of the page are styled with.
        m_refusal->setStyleSheet(QStringLiteral("color: #C62828; background: palette(base);"));
    }
    m_refusal->setFont(line->font());
    m_refusal->setText(typed);
    m_refusal->setToolTip(QStringLiteral("%1 no es una fecha.").arg(typed));
    m_refusal->setGeometry(line->rect());
    m_refusal->show();
    m_refusal->raise();
}

void DateTyping::dropRefusal()
{
    if (m_refusal)
        m_refusal->hide();
}

void DateTyping::showEntry()
{
    auto* line = m_editor->findChild<QLineEdit*>();
    const QStringList before = fieldsBefore();
    if (!line || before.size() != m_typed.size())
        return;
    const FormatLayout layout = layoutOf(m_editor->displayFormat());
    QString text;
    int fieldStart = 0;
    int fieldLength = 0;
    for (qsizetype field = 0; field < m_typed.size(); ++field) {
        const QString shown = m_typed.at(field).isEmpty() ? before.at(field) : m_typed.at(field);
        if (field == m_field) {
            fieldStart = int(text.size());
            fieldLength = m_typed.at(field).isEmpty() ? int(shown.size()) : 0;
        }
        text += shown + layout.separators.value(field);
    }
    // Unheard by the editor, which would read the text, and take or refuse it.
    const QSignalBlocker unheard(line);
    line->setText(text);
    // The field to be typed is marked as the editor marks its sections; within a field, the
    // cursor follows its digits.
    if (fieldLength > 0)
        line->setSelection(fieldStart, fieldLength);
    else
        line->setCursorPosition(fieldStart + int(m_typed.at(m_field).size()));
}

void DateTyping::refreshRange()
{
    const QDate latest = m_latest ? m_latest() : m_editor->maximumDate();
    const QDate earliest = m_noDateAllowed ? noDate() : m_earliest;
    if (m_editor->minimumDate() != earliest || m_editor->maximumDate() != latest)
        m_editor->setDateRange(earliest, latest);
}
