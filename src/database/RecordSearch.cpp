#include "database/RecordSearch.h"

#include "database/DatePeriod.h"
#include "database/LikePattern.h"

namespace {

// "column LIKE ? ESCAPE '\' OR …" with the pattern once for each column.
BoundStatement anyBegins(const QStringList& columns, const QString& text)
{
    BoundStatement begins;
    QStringList tests;
    for (const QString& column : columns) {
        tests.append(column + QStringLiteral(" LIKE ?") + LikePattern::Escape);
        begins.values.append(LikePattern::prefix(text));
    }
    begins.sql = tests.join(QStringLiteral(" OR "));
    return begins;
}

BoundStatement within(const QString& dateColumn, const DatePeriod& period)
{
    return {dateColumn + QStringLiteral(" >= ? AND ") + dateColumn + QStringLiteral(" < ?"), {period.first(), period.after()}};
}

const QString Nothing = QStringLiteral("0");

} // namespace

BoundStatement RecordSearch::condition(const QString& dateColumn, const QStringList& textColumns) const
{
    if (text.isEmpty() && !date.isEmpty()) {
        const std::optional<DatePeriod> period = DatePeriod::read(date);
        if (!period || dateColumn.isEmpty())
            return {Nothing, {}};
        return within(dateColumn, *period);
    }
    const std::optional<DatePeriod> period = text.isEmpty() ? std::nullopt : DatePeriod::read(text);
    if (!period) {
        QStringList columns = textColumns;
        if (!dateColumn.isEmpty())
            columns.prepend(dateColumn);
        return columns.isEmpty() ? BoundStatement{Nothing, {}} : anyBegins(columns, text);
    }
    // A date as the lists show it, which no stamp begins with: the days it names, or a text
    // that begins so.
    BoundStatement either = dateColumn.isEmpty() ? BoundStatement{} : within(dateColumn, *period);
    if (!textColumns.isEmpty()) {
        const BoundStatement begins = anyBegins(textColumns, text);
        either.sql += (either.sql.isEmpty() ? QString() : QStringLiteral(" OR ")) + begins.sql;
        either.values += begins.values;
    }
    if (either.sql.isEmpty())
        either.sql = Nothing;
    return either;
}

QString RecordSearch::startText() const
{
    if (!text.isEmpty() || date.isEmpty())
        return text;
    const std::optional<DatePeriod> period = DatePeriod::read(date);
    // A date field that reads as no date begins no stamp.
    return period ? period->stampStart() : QStringLiteral("0000-00-00");
}
