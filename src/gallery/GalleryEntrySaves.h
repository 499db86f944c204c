#pragma once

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
// either takes far longer than a frame for a camera picture.
//
// What a refused save or delete held of an entry no longer shown is kept until the entry shows
// again, so that nothing typed is lost.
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
    bool busy() const { return !m_saving.isEmpty() || !m_removing.isEmpty(); }
    bool saving(const QString& id) const;
    bool removing(const QString& id) const;

    // The saves of `save.id` still on their way count what it knew stored as stored before them.
    void countFrom(const Save& save);
    // Keeps the columns of a refused save of an entry not shown, but for those a later save of it
    // still on its way writes anew.
    void keepRefused(const Save& save);
    // The texts kept of refused saves of `id`, forgotten once taken.
    Columns takeRefused(const QString& id) { return m_refused.take(id); }

signals:
    void stored(const GalleryEntrySaves::Save& save);
    void refused(const GalleryEntrySaves::Save& save, const QString& message);
    void removed(const GalleryEntrySaves::Removal& removal);
    void removeRefused(const GalleryEntrySaves::Removal& removal, const QString& message);

private:
    BackgroundWriter* writer(QString* failure);
    void written(quint64 ticket, const BlobTarget& target, BackgroundWriter::Outcome outcome, const QString& message);
    void removalWritten(const Removal& removal, BackgroundWriter::Outcome outcome, const QString& message);

    QelDatabase& m_database;
    QHash<quint64, Save> m_saving; // by the writer's ticket
    QHash<quint64, Removal> m_removing; // likewise
    QHash<QString, Columns> m_refused;
};
