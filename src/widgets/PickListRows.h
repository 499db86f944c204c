#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

class LatestQuery;
struct QueryRows;

// The rows of one pick-list statement, shared by every box that offers it (the five diagnosis
// boxes of a page run one statement, not five).
//
// The names are kept until a column the statement reads is written, or a row of its tables is
// inserted or deleted; until then a refresh hands them back at once. Otherwise the statement
// runs again through a LatestQuery: within the frame when it is quick, else on the read
// connection, with `refreshed` once the names are the statement's current rows.
class PickListRows : public QObject {
    Q_OBJECT
public:
    // The one instance for `statement`, made on first use and kept with the application.
    static PickListRows& of(const QString& statement, const QString& nameColumn);

    // Brings the names up to date; `refreshed` or `failed` follows, before returning when the
    // names are ready at once.
    void refresh();
    // A refresh is waiting for the read connection.
    bool pending() const;
    const QStringList& names() const { return m_names; }

signals:
    void refreshed();
    // The statement failed; the names are as they were.
    void failed();

private:
    PickListRows(const QString& statement, const QString& nameColumn, QObject* parent);
    void read(const QueryRows& rows);

    const QString m_statement;
    const QString m_nameColumn;
    LatestQuery* m_query;
    QSet<QString> m_columnsRead;
    QStringList m_names;
    bool m_current = false;     // m_names are the statement's rows as of m_readAt
    quint64 m_readAt = 0;
    quint64 m_requestedAt = 0;
};
