/*
 * Collects the imaging page's texts and stored pictures, the report date and the letterhead into
 * one value.
 */
#include "imaging/PrintedImagingReport.h"

#include "app/Variables.h"
#include "imaging/ImagenesPage.h"
#include "mainwindow/Panel.h"
#include "output/PatientLines.h"
#include "output/RecordDate.h"

PrintedImagingReport PrintedImagingReport::fromWindow(Panel& panel)
{
    const ImagenesPage& page = panel.imagenes();
    // The values follow the order of the struct's fields, and a new field needs its place here
    // too; the empty braces stand for the pictures, which the loop fills in.
    PrintedImagingReport report{page.title(),
                                page.content(),
                                page.clinicalDiagnosis(),
                                page.ultrasoundDiagnosis(),
                                page.sonographicDescription(),
                                page.diagnoses(),
                                PatientLines::name(page.shownSurnames(), page.shownGivenNames()),
                                RecordDate::slashText(Variables::img_creacion),
                                {},
                                Letterhead::fromWindow(panel)};
    for (int slot = 0; slot < SlotCount; ++slot)
        report.pictures[slot] = page.slotPicture(slot).jpeg;
    return report;
}
