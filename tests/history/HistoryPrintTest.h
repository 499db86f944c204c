#pragma once

#include "HistoryTest.h"
#include "PdfReadBack.h"

#include <QRectF>

// A signed-in window on patient Pérez López Ana (record date 2026-03-15), the clinical history
// open under a specialty, printed from its icon without the print dialog.
class HistoryPrintTest : public HistoryTest {
protected:
    void SetUp() override;

    // Opens the patient's clinical history under `specialty` the way the user gets there.
    void openPatient(int specialty);
    // Presses the print icon with the mouse.
    void pressPrint();
    QString printedFile(const QString& name) const;
    // Removes the printouts of earlier presses.
    void removePrintouts() const;

    // The words whose tops lie within `region` of the page, row by row, joined by blanks.
    static QString textIn(const PdfReadBack& pdf, int page, const QRectF& region);
    // The row of words standing at y (within a few points), from `left` rightwards.
    static QString rowAt(const PdfReadBack& pdf, int page, double y, double left = 0, double right = 612);
};
