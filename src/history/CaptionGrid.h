#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

// A grid of controls, each under its caption, with an optional heading over the whole grid.
class CaptionGrid {
public:
    explicit CaptionGrid(QWidget* page, const QString& heading = {});

    // Puts `control` under `caption` in the cell; an empty caption leaves the control alone.
    // `aside` stands on the caption's line, flush right (a "Negados" chip over its text area).
    // Returns the caption's label, none for an empty caption.
    QLabel* add(int row, int column, const QString& caption, QWidget* control, int columnSpan = 1, QWidget* aside = nullptr);
    // A caption beside its control, in one cell.
    void addBeside(int row, int column, const QString& caption, QWidget* control, int columnSpan = 1);
    void addHeading(int row, const QString& text, int columnSpan = 4);
    // Lets the rows grow from `row` on, so text areas take the height left.
    void stretchRow(int row);
    QGridLayout* layout() const { return m_grid; }

    static QLabel* heading(const QString& text, QWidget* parent);

private:
    QWidget* m_page;
    QGridLayout* m_grid;
    int m_firstRow = 0;
};
