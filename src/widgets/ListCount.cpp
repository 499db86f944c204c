/*
 * Appends the number straight to the caption, which must bring its own trailing space; zero rows
 * give one of two fixed texts.
 */
#include "widgets/ListCount.h"

#include <utility>

ListCount::ListCount(QString counted, QString noneCreated, QString noneMatching)
    : m_counted(std::move(counted))
    , m_noneCreated(std::move(noneCreated))
    , m_noneMatching(std::move(noneMatching))
{
}

QString ListCount::text(int rows, bool searched) const
{
    if (rows > 0)
        return m_counted + QString::number(rows);
    return searched ? m_noneMatching : m_noneCreated;
}
