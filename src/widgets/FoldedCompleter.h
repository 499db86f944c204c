#pragma once

#include <QCompleter>

class QComboBox;

// Completes what is typed into an editable combo box from its rows as its own completer does,
// inline, but with case and accents aside (TextFolding): "acid" is completed from "Ácido".
// The typed characters stay as typed; the rest of the row is offered selected, and only when
// one row alone begins with them ("ab" offers neither "AB+" nor "AB-"). Rows and typed
// text are compared composed (NFC), so a row stored with separate accent marks completes at
// the right place.
//
// When the typing ends (Return, or the focus leaves), a text that folds equal to a row chooses
// that row and shows its own spelling: "card" completed and left with Tab becomes
// "Cardiología", "ab+" becomes "AB+"; "ab" stays "ab".
class FoldedCompleter : public QCompleter {
    Q_OBJECT
public:
    // Replaces the box's completer. Call once the box has its model: setting another model
    // afterwards would give it to the completer without the folded texts.
    static void install(QComboBox* box);

    QStringList splitPath(const QString& path) const override;
    QString pathFromIndex(const QModelIndex& index) const override;

private:
    explicit FoldedCompleter(QComboBox* box);
    void chooseTypedRow();
    static QString foldedText(const QString& text);

    QComboBox* m_box;
};
