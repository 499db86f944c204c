#pragma once

#include <QString>

// One BLOB column of one row, the row named by its key.
struct BlobTarget {
    QString table;
    QString keyColumn;
    qint64 key = 0;
    QString column;

    friend bool operator==(const BlobTarget&, const BlobTarget&) = default;
    bool sameRow(const BlobTarget& other) const
    {
        return table == other.table && keyColumn == other.keyColumn && key == other.key;
    }
};
