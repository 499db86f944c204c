#pragma once

#include "database/BackgroundWriter.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <utility>

class QelDatabase;

// Saves of columns of one table's rows, by key, written on the database's BackgroundWriter in the
// order given. The engine writes a row whole when it updates any cell of it: for a row that also
// holds pictures that takes far longer than a frame, so the window hands the save over and goes on.
//
// What a refused save held is kept by the key, unless a later save of the row still on its way
// writes the column anew, until the page shows the row again and takes it: nothing typed is lost.
class BackgroundRowSaves : public QObject {
    Q_OBJECT
public:
    using Columns = QList<std::pair<QString, QVariant>>;
    struct Save {
        quint64 ticket = 0;
        QString key;
        Columns columns;
    };

    BackgroundRowSaves(QelDatabase& database, QString table, QString keyColumn, QObject* parent);

    // The save's ticket; 0, with the database's message in `failure`, when no writer takes it.
    quint64 save(const QString& key, const Columns& columns, QString* failure);
    bool saving(const QString& key) const;
    bool busy() const { return !m_saving.isEmpty(); }
    bool holdsRefused() const { return !m_refused.isEmpty(); }
    // Waits, drawing the window but taking no input, until the save `ticket` (one still on its
    // way, as save() just gave it) has its outcome, which is delivered first; true when it was stored.
    bool waitFor(quint64 ticket);

    // Keeps the columns of a refused save, but those a later save of its row still writes.
    void keepRefused(const Save& save);
    // The columns kept of refused saves of `key`, forgotten once taken.
    Columns takeRefused(const QString& key) { return m_refused.take(key); }

signals:
    void stored(const BackgroundRowSaves::Save& save);
    void refused(const BackgroundRowSaves::Save& save, const QString& message);
    // No row has the key any more: nothing was written.
    void gone(const BackgroundRowSaves::Save& save);

private:
    void written(quint64 ticket, const BlobTarget& target, BackgroundWriter::Outcome outcome, const QString& message);

    QelDatabase& m_database;
    const QString m_table;
    const QString m_keyColumn;
    QHash<quint64, Save> m_saving; // by the writer's ticket
    QHash<QString, Columns> m_refused;
    QHash<quint64, bool> m_outcomes; // of saves waited for: stored or not
};
