#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

// The search bar of the patient page: the criterion pop-up, the search field and, for
// gynaecology practices, the pop-up of fixed filters.
//
// searchChanged is emitted once for every change of the field's text, insertion point or
// selected text, however many of them one keystroke changes.
class PatientSearchBar : public QWidget {
    Q_OBJECT
public:
    explicit PatientSearchBar(QWidget* parent = nullptr);

    // Empties the search field without reporting a change.
    void clearSearchText();

    QComboBox* const pfiltro1;      // search criterion
    QLineEdit* const SearchControl1; // search text
    QComboBox* const pfiltro3;      // fixed filters

signals:
    void searchChanged();

private:
    struct FieldState {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        qsizetype selectionLength = 0;
        bool operator==(const FieldState&) const = default;
    };
    FieldState fieldState() const;
    void reportChange();

    FieldState m_reported;
};
