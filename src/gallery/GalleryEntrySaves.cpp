#include "gallery/GalleryEntrySaves.h"

#include "database/QelDatabase.h"

#include <algorithm>

namespace {

BackgroundRowSaves::Columns asValues(const GalleryEntrySaves::Columns& columns)
{
    BackgroundRowSaves::Columns values;
    for (const auto& [column, text] : columns)
        values.append({column, text});
    return values;
}

} // namespace

GalleryEntrySaves::GalleryEntrySaves(QelDatabase& database, QObject* parent)
    : QObject(parent)
    , m_database(database)
    , m_rows(new BackgroundRowSaves(database, QStringLiteral("galeria_imagenes"), QStringLiteral("galeria_ID"), this))
{
    connect(m_rows, &BackgroundRowSaves::stored, this, [this](const BackgroundRowSaves::Save& save) {
        if (m_saving.contains(save.ticket))
            emit stored(m_saving.take(save.ticket));
    });
    // Deleted meanwhile by another copy of the program: the page finds so as it reads the entry.
    connect(m_rows, &BackgroundRowSaves::gone, this, [this](const BackgroundRowSaves::Save& save) {
        if (m_saving.contains(save.ticket))
            emit stored(m_saving.take(save.ticket));
    });
    connect(m_rows, &BackgroundRowSaves::refused, this, [this](const BackgroundRowSaves::Save& save, const QString& message) {
        if (m_saving.contains(save.ticket))
            emit refused(m_saving.take(save.ticket), message);
    });
}

bool GalleryEntrySaves::save(const Save& save, QString* failure)
{
    const quint64 ticket = m_rows->save(save.id, asValues(save.columns), failure);
    if (!ticket)
        return false;
    m_saving.insert(ticket, save);
    return true;
}

bool GalleryEntrySaves::remove(const Removal& removal, QString* failure)
{
    BackgroundWriter* writer = m_database.backgroundWriter();
    if (!writer) {
        *failure = m_database.ErrorMessage();
        return false;
    }
    connect(writer, &BackgroundWriter::written, this, &GalleryEntrySaves::removalWritten, Qt::UniqueConnection);
    m_removing.insert(writer->remove({QStringLiteral("galeria_imagenes"), QStringLiteral("galeria_ID"), removal.id.toLongLong(), {}},
                                     QStringLiteral("DELETE FROM galeria_imagenes WHERE galeria_ID = ?"), {removal.id}),
                      removal);
    return true;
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
    m_rows->keepRefused({0, save.id, asValues(save.columns)});
}

GalleryEntrySaves::Columns GalleryEntrySaves::takeRefused(const QString& id)
{
    Columns texts;
    for (const auto& [column, value] : m_rows->takeRefused(id))
        texts.append({column, value.toString()});
    return texts;
}

void GalleryEntrySaves::removalWritten(quint64 ticket, const BlobTarget&, BackgroundWriter::Outcome outcome,
                                       const QString& message)
{
    if (!m_removing.contains(ticket))
        return; // another write's
    const Removal removal = m_removing.take(ticket);
    if (outcome == BackgroundWriter::Outcome::Failed) {
        keepRefused({removal.id, removal.typed, {}, false, 0});
        emit removeRefused(removal, message);
        return;
    }
    m_rows->takeRefused(removal.id); // the entry is gone: nothing of it is kept
    m_database.columnWrites().committedElsewhere();
    emit removed(removal);
}
