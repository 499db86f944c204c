#pragma once

#include <QWidget>

class EntryList;
class IconButton;
class QLabel;
class QLineEdit;
class QStackedWidget;

// The value-list editor: the entries of one value-list category, added, renamed in place and
// deleted, each change stored at once. A new window serves each opening, for one category.
class Valores : public QWidget {
    Q_OBJECT
public:
    explicit Valores(QWidget* parent = nullptr);

    // Opens a new editor on `category` and shows it; the opener keeps no hold on it.
    static Valores* open(const QString& category);

    void ValoresLista(const QString& category);
    void ValoresEliminar();

private:
    void Canvas5_MouseDown();
    QString category() const;

    QStackedWidget* m_pages;             // PagePanelValores
    QLabel* m_title;                     // LabelValores
    IconButton* m_new;                   // Canvas5
    EntryList* m_list;                   // ListboxMenuValores
    QLineEdit* m_category;               // TextFieldCategoria
    QLineEdit* m_current;                // MedValores
};
