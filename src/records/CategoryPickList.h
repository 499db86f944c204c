#pragma once

#include <QComboBox>

// A pick list of the custom record: on every press its rows are read again from the value list
// whose category is exactly `category`, each name once, so entries added in the value-list editor
// show at the next press. A failed read leaves the rows as they were; the text typed into an
// editable list is kept, and the refill itself reports no change.
class CategoryPickList : public QComboBox {
    Q_OBJECT
public:
    CategoryPickList(const QString& objectName, bool editable, QWidget* parent = nullptr);

    void setCategory(const QString& category) { m_category = category; }
    QString category() const { return m_category; }
    void refill();

signals:
    // An entry was chosen, once per choice: a row picked in the open list, or the text shown when
    // Return or Enter, pressed in the list itself, is released (a row the text matches included).
    void entryChosen(const QString& entry);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void notePress(const QKeyEvent* event);
    void noteRelease(const QKeyEvent* event);

    QString m_category;
    // Return is down in the list: the row its press makes current is reported at its release.
    bool m_returnHeld = false;
};
