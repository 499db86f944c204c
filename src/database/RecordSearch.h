#pragma once

#include "database/BoundStatement.h"

#include <QString>
#include <QStringList>

// What a record list is asked to show by the search dialog: the records whose texts begin with
// a search text, or whose date lies within a typed date; an empty search lists every record.
//
// A search text that reads as a date, whole or in part (DatePeriod), finds the records of those
// days too, as the date field does: "13/09/2022", "09/2022", "2022".
struct RecordSearch {
    QString text{}; // the search text; when given, the date is not looked at
    QString date{}; // a date typed day first, whole or in part

    bool isEmpty() const { return text.isEmpty() && date.isEmpty(); }

    // The condition a record meets, on its stamp column `dateColumn` ("YYYY-MM-DD…", compared
    // as a range so that its index serves) and its `textColumns` (each searched from its start,
    // literally, case and accents aside). Without a date column a date alone finds nothing.
    BoundStatement condition(const QString& dateColumn, const QStringList& textColumns) const;

    // The search as one text that stamps and texts begin with, for the lists that search so:
    // the search text, or the typed date year first ("2022-09" for "09/2022").
    QString startText() const;
};
