#pragma once

#include <QDialog>

class QLineEdit;

// The search dialog of the record lists: the user types a search text or a date, and the
// opener lists its records with what the dialog leaves in vBuscar. It touches no data.
class Buscar : public QDialog {
    Q_OBJECT
public:
    explicit Buscar(QWidget* window);

    // Shows a new dialog modal to `window` and returns its result once it has closed: the search
    // text, the typed date as YYYY-MM-DD, or an empty text for no search.
    static QString ask(QWidget* window);

    // What the two fields ask for: the search text as typed when there is one, else the date
    // "dd/mm/aaaa" (or with "-") as YYYY-MM-DD from its numbers, not checked against the
    // calendar ("31/02/2024" gives "2024-02-31"); empty when both fields are empty.
    static QString searchTerm(const QString& text, const QString& date);

    QString vBuscar() const { return m_vBuscar; }

private:
    void PushButton1_Action();

    QLineEdit* m_text; // TextField3
    QLineEdit* m_date; // TextField4
    QString m_vBuscar;
};
