#pragma once

#include <QString>

// What the line under a record list says: how many records it lists, or why it lists none.
// "No records yet" is said only of a list that is really empty; a search that found nothing
// says that nothing matches it.
class ListCount {
public:
    // `counted` comes before the number ("No. de Notas Evolución: ").
    ListCount(QString counted, QString noneCreated, QString noneMatching);

    // The text for a list of `rows` records, listed under a search when `searched`.
    QString text(int rows, bool searched) const;

private:
    QString m_counted;
    QString m_noneCreated;
    QString m_noneMatching;
};
