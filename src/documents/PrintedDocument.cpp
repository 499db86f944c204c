#include "documents/PrintedDocument.h"

#include "app/Variables.h"
#include "documents/DocumentosPage.h"
#include "imaging/ImagenesPage.h"
#include "mainwindow/Panel.h"
#include "output/PatientLines.h"
#include "output/RecordDate.h"

// The page's own owner key decides, not the current patient: a document kept without a patient
// names the person typed on it even while a patient is chosen elsewhere.
PrintedDocument PrintedDocument::fromWindow(Panel& panel)
{
    const DocumentosPage& page = panel.documentos();
    // The labels Paciente9 and Paciente10, which head the imaging page.
    const QString patientName = page.withoutPatient()
        ? page.typedPatientName()
        : PatientLines::name(panel.imagenes().shownSurnames(), panel.imagenes().shownGivenNames());
    return {page.title(), page.content(), patientName, RecordDate::slashText(Variables::doc_creacion)};
}
