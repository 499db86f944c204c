#include "prescriptions/PrescriptionPrintouts.h"

#include "app/App.h"
#include "app/Variables.h"
#include "database/WritesWhileWindowDraws.h"
#include "mainwindow/Panel.h"
#include "output/Letterhead.h"
#include "patients/PacientesPage.h"
#include "platform/Dialogs.h"
#include "platform/SystemLog.h"
#include "prescriptions/CoordinatePrescriptionLayout.h"
#include "prescriptions/FormPrescription.h"
#include "prescriptions/LetterPrescriptionLayout.h"
#include "prescriptions/PadPrescriptionLayout.h"
#include "prescriptions/PrintedPrescription.h"
#include "prescriptions/RecetasPage.h"
#include "settings/CuentaPage.h"
#include "settings/PreferenciasPage.h"

#include <exception>
#include <optional>

namespace {

const QString PrintSettingsRow = QStringLiteral("1");

struct LayoutCode {
    const char* code;
    void (PrescriptionPrintouts::*layout)();
};

const LayoutCode LayoutCodes[] = {
    {"REC0001", &PrescriptionPrintouts::REC0001},
    {"REC0010", &PrescriptionPrintouts::REC0010},
    {"REC0011", &PrescriptionPrintouts::REC0011},
    {"REC0012", &PrescriptionPrintouts::REC0012},
    {"REC0013", &PrescriptionPrintouts::REC0013},
    {"REC0014", &PrescriptionPrintouts::ImprimirCero},
};

// The drug lines of the current prescription, in the order they were added; none, after telling
// the user, when they cannot be read.
std::optional<QList<FormPrescription::DrugLine>> storedDrugLines()
{
    std::optional<RecordSet> rows = app().QelDB.BuscarDetalles(Variables::mCurrentRecetaID);
    if (!rows) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + app().QelDB.ErrorMessage());
        return std::nullopt;
    }
    QList<FormPrescription::DrugLine> lines;
    for (; !rows->AfterLastRow(); rows->MoveNext())
        lines.append({rows->Text(QStringLiteral("med")), rows->Text(QStringLiteral("pres"))});
    return lines;
}

} // namespace

PrescriptionPrintouts::PrescriptionPrintouts(Panel& panel)
    : m_panel(panel)
{
}

void PrescriptionPrintouts::printShownPrescription()
{
    RecetasPage& page = m_panel.recetas();
    if (page.shownPrescription().isEmpty())
        return;
    // A refused save has told the user and keeps what was typed on the page; nothing prints. A
    // stored prescription is shown again as stored.
    if (!storeWhileWindowDraws(app().QelDB, [&page] { return page.RecetasGuardar(); }))
        return;
    page.reselectShownPrescription();
    if (page.printsDrugLines()) {
        const std::optional<QList<FormPrescription::DrugLine>> lines = storedDrugLines();
        if (!lines)
            return;
        if (lines->isEmpty()) {
            platform::dialogs().MsgBox(QStringLiteral("No hay medicamentos agregados en la receta."));
            return;
        }
    }
    // Whatever a layout runs into ends that printout, never the application or the user's work.
    try {
        RecetasImprimir();
    } catch (const std::exception& failure) {
        const QString reason = QString::fromStdString(failure.what());
        platform::systemLog().write(QStringLiteral("Prescription printout failed: ") + reason);
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + reason);
    }
}

void PrescriptionPrintouts::RecetasImprimir()
{
    m_panel.ObtenerConfig(PrintSettingsRow);
    RecetasPage& page = m_panel.recetas();
    // Both print lists are read afresh for every layout, "Carta" included, so that a line
    // deleted since the lists were last filled never prints.
    page.RecetasListaDetalle();
    page.RecetasListaDetalle1();
    if (page.printsOnLetterPaper()) {
        REC0002();
        return;
    }
    for (const LayoutCode& entry : LayoutCodes) {
        if (app().ImpresionReceta_nombre == QLatin1String(entry.code)) {
            (this->*entry.layout)();
            return;
        }
    }
}

void PrescriptionPrintouts::REC0012()
{
    CoordinatePrescriptionLayout::print(CoordinatePrescriptionLayout::Variant::Plain,
                                        PrintedPrescription::fromWindow(m_panel),
                                        m_panel.cuenta().shownPhysician().nombre, placement(), showsPrintDialog());
}

void PrescriptionPrintouts::REC0013()
{
    CoordinatePrescriptionLayout::print(CoordinatePrescriptionLayout::Variant::WithAge,
                                        PrintedPrescription::fromWindow(m_panel),
                                        m_panel.cuenta().shownPhysician().nombre, placement(), showsPrintDialog());
}

void PrescriptionPrintouts::REC0001()
{
    LetterPrescriptionLayout::print(LetterPrescriptionLayout::Variant::HalfPage,
                                    PrintedPrescription::fromWindow(m_panel), Letterhead::fromWindow(m_panel),
                                    showsPrintDialog());
}

void PrescriptionPrintouts::REC0002()
{
    LetterPrescriptionLayout::print(LetterPrescriptionLayout::Variant::FullPage,
                                    PrintedPrescription::fromWindow(m_panel), Letterhead::fromWindow(m_panel),
                                    showsPrintDialog());
}

void PrescriptionPrintouts::REC0011()
{
    LetterPrescriptionLayout::print(LetterPrescriptionLayout::Variant::HalfPageWithAge,
                                    PrintedPrescription::fromWindow(m_panel), Letterhead::fromWindow(m_panel),
                                    showsPrintDialog());
}

void PrescriptionPrintouts::REC0010()
{
    PadPrescriptionLayout::print(PrintedPrescription::fromWindow(m_panel), showsPrintDialog());
}

void PrescriptionPrintouts::ImprimirCero()
{
    const PrintedPrescription prescription = PrintedPrescription::fromWindow(m_panel);
    QString note = prescription.treatment;
    if (prescription.drugLines) {
        const std::optional<QList<FormPrescription::DrugLine>> lines = storedDrugLines();
        if (!lines)
            return;
        note = FormPrescription::drugLinesText(*lines);
    }
    FormPrescription::ImprimirCero(prescription, note, m_panel.pacientes().physicianInUse());
}

// What the print layout window never saved prints by the default layout and its tags, instead
// of piling every item into the page's corner or printing the drug lines alone.
PrintSettings PrescriptionPrintouts::placement() const
{
    return PrintSettings::forPrinting(app().QelDB, PrintSettingsRow, m_panel.printSettings());
}

bool PrescriptionPrintouts::showsPrintDialog() const
{
    return m_panel.preferencias().showsPrintDialog();
}
