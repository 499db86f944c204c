#pragma once

#include "widgets/RecordList.h"

#include <QPoint>

// The practice's own family-history diseases (the value list "ahf"), one per row, to drag into
// the family history like the chips beside it. It is filled when the page is built and again on
// "Actualizar enfermedades"; entries edited meanwhile show only then.
class DiseaseList : public RecordList {
    Q_OBJECT
public:
    explicit DiseaseList(QWidget* parent = nullptr);

    // A failed query keeps the rows the list had and shows nothing: the list only offers words.
    void fill();
    // The selected row's disease; empty with no row selected. A drag carries the disease of the
    // row under the pointer, as the chips are dragged, and selects that row.
    QString selectedDisease() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row under the pointer when the button went down (-1 for none): the one a drag carries.
    int m_pressedRow = -1;
    QPoint m_pressPosition;
    bool m_pressed = false;
};
