#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QString>

class QelDatabase;

// The pictures the attachment slots show, decoded once per stored file: a record shown again
// decodes nothing. A picture is kept until its cell, or a row of its table, is written through
// the database's connection, so a slot never shows a file it no longer holds.
class SlotPictureCache {
public:
    explicit SlotPictureCache(QelDatabase& database);

    // The stored file of `table`.`column` in row `rowId` decoded at `size`; a null pixmap when
    // it is no picture (also kept). `bytes` is the cell's value as read with the row.
    QPixmap picture(const QString& table, qint64 rowId, const QString& column, const QByteArray& bytes, QSize size);

private:
    QelDatabase& m_database;
};
