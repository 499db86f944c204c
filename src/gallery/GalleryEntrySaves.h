#pragma once

#include "database/BackgroundRowSaves.h"
#include "database/BackgroundWriter.h"
#include "history/FieldGroup.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <utility>

class QelDatabase;

// The saves of gallery entries' texts and their deletes, written on the database's
// BackgroundWriter in the order given. A gallery row holds its picture whole, and the engine
// writes a row whole when it updates any cell of it, and walks every page of it to delete it:
// either takes far longer than a frame for a camera picture. The saves go through
// BackgroundRowSaves, which keeps what a refused one held until the entry shows again.
class GalleryEntrySaves : public QObject {
    Q_OBJECT
public:
    using Columns = QList<std::pair<QString, QString>>;
    struct Save {
        QString id;
        Columns columns;
        FieldGroup before; // the entry's fields as they were known stored before this save
        bool relist = false; // the save icon's: the category is listed again once stored
        quint64 listing = 0; // the page's listing it was made on
    };
    struct Removal {
        QString id;
        QString category; // listed when it was deleted
        Columns typed;    // into it and not stored: kept should the delete be refused
    };

    GalleryEntrySaves(QelDatabase& database, QObject* parent);

    // False, with the database's message in `failure`, when there is no writer to take it.
    bool save(const Save& save, QString* failure);
    // Deletes the entry once the saves of it given before are written; false as `save`.
    bool remove(const Removal& removal, QString* failure);
    bool busy() const { return m_rows->busy() || !m_removing.isEmpty(); }
    bool saving(const QString& id) const { return m_rows->saving(id); }
    bool removing(const QString& id) const;

    // The saves of `save.id` still on their way count what it knew stored as stored before them.
    void countFrom(const Save& save);
    // Keeps the columns of a refused save of an entry not shown, but for those a later save of it
    // still on its way writes anew.
    void keepRefused(const Save& save);
    // The texts kept of refused saves of `id`, forgotten once taken.
    Columns takeRefused(const QString& id);

signals:
    void stored(const GalleryEntrySaves::Save& save);
    void refused(const GalleryEntrySaves::Save& save, const QString& message);
    void removed(const GalleryEntrySaves::Removal& removal);
    void removeRefused(const GalleryEntrySaves::Removal& removal, const QString& message);

private:
    void removalWritten(quint64 ticket, const BlobTarget& target, BackgroundWriter::Outcome outcome, const QString& message);

    QelDatabase& m_database;
    BackgroundRowSaves* m_rows;
    QHash<quint64, Save> m_saving; // by the writer's ticket
    QHash<quint64, Removal> m_removing; // likewise
};
