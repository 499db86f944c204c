#include "widgets/DateTyping.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QRegularExpression>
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

Qt::Key keyOf(QChar separator)
{
    switch (separator.unicode()) {
    case u'/': return Qt::Key_Slash;
    case u'-': return Qt::Key_Minus;
    case u'.': return Qt::Key_Period;
    case u':': return Qt::Key_Colon;
    default: return Qt::Key_Space;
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

bool DateTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor)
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

bool DateTyping::keyPressed(QKeyEvent* key)
{
    if (m_editor->isReadOnly())
        return false;
    const bool plain = !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    const QString text = key->text();
    if (plain && text.size() == 1 && isAsciiDigit(text.at(0))) {
        typeDigit(key);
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
    case Qt::Key_Backspace: {
        m_advanced = false;
        const int field = m_editor->currentSectionIndex();
        if (field >= 0 && field < m_typed.size())
            m_typed[field].chop(1);
        return false;
    }
    default:
        // Moving away (arrows, Tab, Page Up …) takes the entry first.
        finishEntry();
        return false;
    }
}

void DateTyping::typeDigit(QKeyEvent* key)
{
    if (!m_typing)
        startEntry();
    const int field = m_editor->currentSectionIndex();
    if (field < 0 || field >= m_typed.size())
        return;
    m_typed[field] += key->text();
    static_cast<QObject*>(m_editor)->event(key);
    m_advanced = m_editor->currentSectionIndex() > field;
    // A full last field ends the entry: the date is taken at once.
    const int last = int(m_typed.size()) - 1;
    if (field == last && m_typed.at(last).size() >= layoutOf(m_editor->displayFormat()).lengths.value(last))
        finishEntry();
}

void DateTyping::typeSeparator()
{
    if (m_advanced) {
        m_advanced = false; // the control has moved to the next field already
        return;
    }
    const int section = m_editor->currentSectionIndex();
    if (section < 0 || section >= m_editor->sectionCount() - 1)
        return;
    const QChar separator = separatorAfter(section);
    QKeyEvent press(QEvent::KeyPress, keyOf(separator), Qt::NoModifier, QString(separator));
    static_cast<QObject*>(m_editor)->event(&press);
}

void DateTyping::startEntry()
{
    refreshRange();
    m_typing = true;
    m_before = m_editor->dateTime();
    m_typed = QStringList(m_editor->sectionCount(), QString());
    m_advanced = false;
    m_editor->blockSignals(true);
    m_editor->setCurrentSectionIndex(0);
    m_editor->setSelectedSection(m_editor->sectionAt(0));
}

void DateTyping::finishEntry()
{
    if (!m_typing)
        return;
    m_typing = false;
    const QDateTime typed = typedMoment();
    const bool taken = typed.isValid() && typed.date() >= m_editor->minimumDate()
        && typed.date() <= m_editor->maximumDate();
    // The editor may have taken parts of the entry on its own: it shows the earlier moment again,
    // silently, so that taking the typed one reports one change.
    m_editor->setDateTime(m_before);
    m_editor->blockSignals(false);
    if (taken)
        m_editor->setDateTime(typed);
}

// The fields as typed, each one not typed as it stood before the entry. The editor's own text is
// no witness: it drops digits it refuses and moves a 31 February to the 28th.
QDateTime DateTyping::typedMoment() const
{
    const QString format = m_editor->displayFormat();
    QStringList fields = m_before.toString(format).split(QRegularExpression(QStringLiteral("[^0-9]+")),
                                                          Qt::SkipEmptyParts);
    if (fields.size() != m_typed.size())
        return {};
    for (qsizetype field = 0; field < fields.size(); ++field) {
        if (!m_typed.at(field).isEmpty())
            fields[field] = m_typed.at(field);
    }
    return read(fields.join(QLatin1Char('/')), format);
}

void DateTyping::dropEntry()
{
    m_typing = false;
    m_editor->setDateTime(m_before);
    m_editor->blockSignals(false);
}

void DateTyping::refreshRange()
{
    const QDate latest = m_latest ? m_latest() : m_editor->maximumDate();
    if (m_editor->minimumDate() != m_earliest || m_editor->maximumDate() != latest)
        m_editor->setDateRange(m_earliest, latest);
}

QChar DateTyping::separatorAfter(int section) const
{
    const QString separator = layoutOf(m_editor->displayFormat()).separators.value(section);
    return separator.isEmpty() ? QChar(u'/') : separator.at(0);
}
