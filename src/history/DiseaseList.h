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
    // The selected row's disease, dragged as the chips are; empty with no row selected.
    QString selectedDisease() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The disease selected when the button went down: a drag carries it even when it starts
    // over another row, whose press selects that row.
    QString m_pressedDisease;
    QPoint m_pressPosition;
    bool m_pressed = false;
};
