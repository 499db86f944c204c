#pragma once

#include <QWidget>

// The links of the account page from which the custom record is set up: "Ménus" opens the
// value-list editor on the titles of the record's menus, "Bloque 1" to "Bloque 6" open the
// record-field editor on the fields of one menu each; the page's owner opens the editors.
class CustomRecordLinks : public QWidget {
    Q_OBJECT
public:
    explicit CustomRecordLinks(QWidget* parent = nullptr);

signals:
    // "Ménus": the value-list editor on `category`.
    void valueListEditorRequested(const QString& category);
    // "Bloque N": the record-field editor on the menu that Variables::categoria_parametros names,
    // set before this is emitted because the editor reads it while it is being built.
    void recordFieldEditorRequested();
};
