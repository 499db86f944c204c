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
    // Return or Enter was released in the list's text.
    void returnReleased();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_category;
};
