#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

// Named column values of a row to insert, in the order given. Bytes go in as BLOBs.
class DatabaseRecord {
public:
    void Column(const QString& name, const QVariant& value) { m_values.append({name, value}); }
    const QList<std::pair<QString, QVariant>>& values() const { return m_values; }

private:
    QList<std::pair<QString, QVariant>> m_values;
};
