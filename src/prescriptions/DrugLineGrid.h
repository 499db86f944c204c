#pragma once

#include <QTableView>
#include <optional>

class DrugLineModel;
class TickAllHeader;

// One drug line of a prescription as the grid shows it.
struct DrugLine {
    qint64 id = 0; // id_detalle
    QString med;
    QString pres;
};

// The drug lines of the prescription shown: a tick box per row (with a tick-all box in its
// heading), the line's number, and the drug and its directions, both edited in place. Every
// keystroke in an open cell is reported at once, while the cell stays open.
//
// Columns keep their first numbers (0 tick, 1 number, 2 "Nombre", 3 "Prescripción") whatever
// order the user drags them into; the tick column itself stays first.
class DrugLineGrid : public QTableView {
    Q_OBJECT
public:
    enum Column { Tick = 0, Number = 1, Nombre = 2, Prescripcion = 3 };

    explicit DrugLineGrid(const QString& objectName, QWidget* parent = nullptr);

    // Shows `lines` numbered from 1, none ticked; closes any open cell.
    void setLines(const QList<DrugLine>& lines);
    int rowCount() const;
    // The row's id_detalle, none for a row that does not exist.
    std::optional<qint64> rowTag(int row) const;
    QString cellText(int row, int column) const;
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    // The tick-all box of the heading.
    bool allTicked() const;
    void setAllTicked(bool ticked);
    // Opens the drug cell of the last row for typing, with no row left selected.
    void editLastRow();

signals:
    // The user changed the drug or directions text of `row` (each keystroke).
    void cellEdited(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColumnWidths();

    DrugLineModel* m_model;
    TickAllHeader* m_header;
};
