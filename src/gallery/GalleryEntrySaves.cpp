#include "gallery/GalleryEntrySaves.h"

#include "database/QelDatabase.h"

#include <QStringList>

#include <algorithm>

GalleryEntrySaves::GalleryEntrySaves(QelDatabase& database, QObject* parent)
    : QObject(parent)
    , m_database(database)
{
}

BackgroundWriter* GalleryEntrySaves::writer(QString* failure)
{
    BackgroundWriter* writer = m_database.backgroundWriter();
    if (!writer) {
        *failure = m_database.ErrorMessage();
        return nullptr;
    }
    connect(writer, &BackgroundWriter::written, this, &GalleryEntrySaves::written, Qt::UniqueConnection);
    return writer;
}

bool GalleryEntrySaves::save(const Save& save, QString* failure)
{
    BackgroundWriter* writer = this->writer(failure);
    if (!writer)
        return false;
    QStringList settings;
    QVariantList values;
    for (const auto& [column, text] : save.columns) {
        settings.append(QStringLiteral("\"%1\" = ?").arg(column));
        values.append(text);
    }
    values.append(save.id);
    m_saving.insert(writer->execute(QStringLiteral("UPDATE galeria_imagenes SET %1 WHERE galeria_ID = ?")
                                        .arg(settings.join(QStringLiteral(", "))),
                                    values),
                    save);
    return true;
}

bool GalleryEntrySaves::remove(const Removal& removal, QString* failure)
{
    BackgroundWriter* writer = this->writer(failure);
    if (!writer)
        return false;
    m_removing.insert(writer->execute(QStringLiteral("DELETE FROM galeria_imagenes WHERE galeria_ID = ?"), {removal.id}),
                      removal);
    return true;
}

bool GalleryEntrySaves::saving(const QString& id) const
{
    return std::any_of(m_saving.cbegin(), m_saving.cend(), [&id](const Save& save) { return save.id == id; });
}

bool GalleryEntrySaves::removing(const QString& id) const
{
    return std::any_of(m_removing.cbegin(), m_removing.cend(), [&id](const Removal& removal) { return removal.id == id; });
}

void GalleryEntrySaves::countFrom(const Save& save)
{
    for (Save& later : m_saving) {
        if (later.id == save.id)
            later.before = save.before;
    }
}

void GalleryEntrySaves::keepRefused(const Save& save)
{
    const auto writtenLater = [this, &save](const QString& column) {
        return std::any_of(m_saving.cbegin(), m_saving.cend(), [&](const Save& later) {
            return later.id == save.id
                && std::any_of(later.columns.cbegin(), later.columns.cend(), [&](const auto& c) { return c.first == column; });
        });
    };
    Columns& kept = m_refused[save.id];
    for (const auto& [column, text] : save.columns) {
        if (writtenLater(column))
            continue;
        const auto same = std::find_if(kept.begin(), kept.end(), [&](const auto& c) { return c.first == column; });
        if (same != kept.end())
            same->second = text;
        else
            kept.append({column, text});
    }
    if (kept.isEmpty())
        m_refused.remove(save.id);
}

void GalleryEntrySaves::written(quint64 ticket, const BlobTarget&, BackgroundWriter::Outcome outcome, const QString& message)
{
    if (m_removing.contains(ticket)) {
        removalWritten(m_removing.take(ticket), outcome, message);
        return;
    }
    const auto found = m_saving.constFind(ticket);
    if (found == m_saving.cend())
        return; // another page's
    const Save save = *found;
    m_saving.erase(found);
    if (outcome == BackgroundWriter::Outcome::Failed) {
        emit refused(save, message);
        return;
    }
    // The window's kept lists read the row again.
    m_database.columnWrites().committedElsewhere();
    emit stored(save);
}

void GalleryEntrySaves::removalWritten(const Removal& removal, BackgroundWriter::Outcome outcome, const QString& message)
{
    if (outcome == BackgroundWriter::Outcome::Failed) {
        keepRefused({removal.id, removal.typed, {}, false, 0});
        emit removeRefused(removal, message);
        return;
    }
    m_refused.remove(removal.id); // the entry is gone: nothing of it is kept
    m_database.columnWrites().committedElsewhere();
    emit removed(removal);
}
