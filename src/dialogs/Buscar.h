#pragma once

#include "database/RecordSearch.h"

#include <QDialog>

class QLineEdit;

// The search dialog of the record lists: the user types a search text or a date, whole or in
// part, and the opener lists its records with what the dialog answers. It touches no data.
class Buscar : public QDialog {
    Q_OBJECT
public:
    explicit Buscar(QWidget* window);

    // Shows a new dialog modal to `window` and returns its answer once it has closed: the two
    // fields as typed, or an empty search when it was closed without its button.
    static RecordSearch ask(QWidget* window);

private:
    void PushButton1_Action();

    QLineEdit* m_text; // TextField3
    QLineEdit* m_date; // TextField4
    RecordSearch m_answer;
};
