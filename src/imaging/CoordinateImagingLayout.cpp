/*
 * Draws the report on one or two sheets, looking up each item's word in the sheet's tag text
 * before drawing it. One frame serves the whole printout: the first sheet is drawn on it, a plain
 * page is begun if there are second tags, the same routine draws that page, and closing comes
 * last. Both sheets share the places in the settings; only the tags and the height of the report
 * text differ.
 */
#include "imaging/CoordinateImagingLayout.h"

#include "imaging/ImagingFrame.h"
#include "output/PrintTags.h"
#include "settings/PrintSettings.h"

#include <QList>

namespace CoordinateImagingLayout {

namespace {

const QString OutputName = QStringLiteral("IMG0001.pdf");
// The report text box is taller on sheet 2, which carries nothing above it.
constexpr double FirstSheetTextHeight = 700;
constexpr double SecondSheetTextHeight = 900;

QList<PictureCell> frames(const PrintSettings& p)
{
    // Each row is left, top, width, height, the order QRectF takes, and its position in the table
    // gives the slot.
    const int corners[][4] = {
        {p.Var_img_foto1_left, p.Var_img_foto1_top, p.Var_img_foto1_width, p.Var_img_foto1_height},
        {p.Var_img_foto2_left, p.Var_img_foto2_top, p.Var_img_foto2_width, p.Var_img_foto2_height},
        {p.Var_img_foto3_left, p.Var_img_foto3_top, p.Var_img_foto3_width, p.Var_img_foto3_height},
        {p.Var_img_foto4_left, p.Var_img_foto4_top, p.Var_img_foto4_width, p.Var_img_foto4_height},
        {p.Var_img_foto5_left, p.Var_img_foto5_top, p.Var_img_foto5_width, p.Var_img_foto5_height},
        {p.Var_img_foto6_left, p.Var_img_foto6_top, p.Var_img_foto6_width, p.Var_img_foto6_height},
        {p.Var_img_foto7_left, p.Var_img_foto7_top, p.Var_img_foto7_width, p.Var_img_foto7_height},
        {p.Var_img_foto8_left, p.Var_img_foto8_top, p.Var_img_foto8_width, p.Var_img_foto8_height},
        {p.Var_img_foto9_left, p.Var_img_foto9_top, p.Var_img_foto9_width, p.Var_img_foto9_height},
        {p.Var_img_foto10_left, p.Var_img_foto10_top, p.Var_img_foto10_width, p.Var_img_foto10_height},
    };
    QList<PictureCell> cells;
    for (const auto& frame : corners)
        cells.append({int(cells.size()), QRectF(frame[0], frame[1], frame[2], frame[3])});
    return cells;
}

// One sheet: the items its tags name, in this order.
void drawSheet(ImagingFrame& frame, const PrintSettings& p, const QString& tags, double textHeight)
{
    const auto named = [&tags](const QString& word) { return PrintTags::found(tags, word); };
    // `named` is captured by copy because it is local to this call, while the references lead to
    // objects of the caller: the function stays usable should the frame still hold it after
    // drawSheet returns.
    const auto patientLine = [&frame, &p, named]() {
        // "PacienteTL" holds "Paciente": either tag writes the labelled name, once.
        if (named(QStringLiteral("Paciente"))) {
            frame.drawPatientLabel(p);
            frame.drawPatientName(p, named(QStringLiteral("Fecha")));
        }
        if (named(QStringLiteral("Fecha")))
            frame.drawDate(p);
    };
    patientLine();
    if (named(QStringLiteral("TITULO")))
        frame.drawTitle(p);
    // The report text continues on plain pages with the patient line of this sheet: this layout
    // draws no letterhead.
    frame.continueOnPlainPages(patientLine, p.Var_img_documento_top);
    // The continuation is set before the text is drawn, so that it is in place when the text
    // overflows. The diagnoses go with the text: without REPORTE neither is drawn.
    if (named(QStringLiteral("REPORTE"))) {
        frame.drawReportText(p, textHeight);
        frame.drawDiagnoses(p);
    }
    frame.drawSignature(p, named(QStringLiteral("Medico")), named(QStringLiteral("Firma")));
    QList<PictureCell> chosen;
    // Slots count from 0 and tags from 1: slot 0 looks for "Foto1", slot 9 for "Foto10". A cell
    // left out does not move the others.
    for (const PictureCell& cell : frames(p)) {
        if (named(QStringLiteral("Foto%1").arg(cell.slot + 1)))
            chosen.append(cell);
    }
    frame.drawPictures(chosen);
}

} // namespace

void print(const PrintedImagingReport& report, const PrintSettings& placement, bool showPrintDialog)
{
    ImagingFrame frame(OutputName, report);
    drawSheet(frame, placement, placement.Var_img_etiquetas, FirstSheetTextHeight);
    if (!placement.Var_img_etiquetas2.isEmpty()) {
        frame.beginPlainPage();
        drawSheet(frame, placement, placement.Var_img_etiquetas2, SecondSheetTextHeight);
    }
    frame.close(showPrintDialog);
}

} // namespace CoordinateImagingLayout
