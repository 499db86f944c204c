#include "imaging/ImagingFrame.h"

#include "output/PrintTags.h"
#include "settings/PrintSettings.h"

#include <algorithm>

namespace {

using namespace TimesText;

const QString LetterheadTemplate = QStringLiteral("formato_carta.pdf");
// Labels are set 3 points smaller than the value they name, 10 points above it.
constexpr double LabelShrink = 3;
constexpr double ValueBelowLabel = 10;
constexpr double CaptionBelowName = 15;

} // namespace

ImagingFrame::ImagingFrame(const QString& outputName, const PrintedImagingReport& report)
    : m_report(report)
    , m_frame({outputName, LetterheadTemplate, true, true})
{
}

void ImagingFrame::drawHeader()
{
    if (practiceMode())
        m_report.letterhead.drawHeader(document(), logoFit());
}

void ImagingFrame::drawHeadItems(const PrintSettings& p)
{
    drawPatientItems(p);
    if (PrintTags::found(p.Var_img_etiquetas, QStringLiteral("TITULO")))
        drawTitle(p);
}

void ImagingFrame::drawPatientItems(const PrintSettings& p)
{
    const QString& tags = p.Var_img_etiquetas;
    if (PrintTags::found(tags, QStringLiteral("Paciente")))
        drawPatientName(p);
    if (PrintTags::found(tags, QStringLiteral("PacienteTL")))
        drawPatientLabel(p);
    if (PrintTags::found(tags, QStringLiteral("Fecha")))
        drawDate(p);
}

void ImagingFrame::drawSignatureItems(const PrintSettings& p)
{
    if (PrintTags::found(p.Var_img_etiquetas, QStringLiteral("Medico")))
        drawPhysician(p);
    if (PrintTags::found(p.Var_img_etiquetas, QStringLiteral("Firma")))
        drawSignatureCaption(p);
}

void ImagingFrame::drawFooter()
{
    if (practiceMode())
        m_report.letterhead.drawFooter(document(), logoFit(), {});
}

void ImagingFrame::drawPatientLabel(const PrintSettings& p)
{
    writeSized(document(), Light, p.Var_img_paciente_font - LabelShrink,
               itemBox(p.Var_img_paciente_left, p.Var_img_paciente_top), Left, QStringLiteral("Paciente"));
}

void ImagingFrame::drawPatientName(const PrintSettings& p)
{
    writeSized(document(), Light, p.Var_img_paciente_font,
               itemBox(p.Var_img_paciente_left, p.Var_img_paciente_top + ValueBelowLabel), Left,
               m_report.patientName);
}

void ImagingFrame::drawDate(const PrintSettings& p)
{
    writeSized(document(), Light, p.Var_img_fecha_font - LabelShrink,
               itemBox(p.Var_img_fecha_left, p.Var_img_fecha_top), Left, QStringLiteral("Fecha"));
    writeSized(document(), Light, p.Var_img_fecha_font,
               itemBox(p.Var_img_fecha_left, p.Var_img_fecha_top + ValueBelowLabel), Left, m_report.date);
}

void ImagingFrame::drawTitle(const PrintSettings& p)
{
    writeSized(document(), Medium, p.Var_img_titulo_font, itemBox(p.Var_img_titulo_left, p.Var_img_titulo_top),
               Centred, m_report.title);
}

void ImagingFrame::drawReportText(const PrintSettings& p, double height)
{
    writeFreeSized(document(), Light, p.Var_img_documento_font,
               {double(p.Var_img_documento_left), double(p.Var_img_documento_top), double(p.Var_doc_contenido_width),
                height},
               Justified, m_report.content);
}

void ImagingFrame::drawPhysician(const PrintSettings& p)
{
    writeSized(document(), Light, p.Var_img_nombre_medico_font,
               itemBox(p.Var_img_nombre_medico_left, p.Var_img_nombre_medico_top), Centred,
               m_report.letterhead.physician.nombre);
}

void ImagingFrame::drawSignatureCaption(const PrintSettings& p)
{
    writeSized(document(), Light, p.Var_img_nombre_medico_font - LabelShrink,
               itemBox(p.Var_img_nombre_medico_left, p.Var_img_nombre_medico_top + CaptionBelowName), Centred,
               QStringLiteral("Nombre y Firma del Médico"));
}

void ImagingFrame::drawPictures(std::span<const PictureCell> cells)
{
    ReportPictures::drawCells(document(), m_report.pictures, cells);
}

void ImagingFrame::drawPicturesOnNextPage(std::span<const PictureCell> cells)
{
    const TextFlow::Area area = document().Flow.continuePage(document());
    if (cells.empty())
        return;
    double top = cells.front().box.top();
    double bottom = cells.front().box.bottom();
    for (const PictureCell& cell : cells) {
        top = std::min(top, cell.box.top());
        bottom = std::max(bottom, cell.box.bottom());
    }
    // Under the heading, and shortened to end above the area's bottom where it would pass it: each
    // picture keeps its proportions inside its cell.
    const double newTop = std::max(top, area.top);
    const double scale = bottom > top ? std::clamp((area.bottom - newTop) / (bottom - top), 0.0, 1.0) : 1.0;
    QList<PictureCell> moved(cells.begin(), cells.end());
    for (PictureCell& cell : moved)
        cell.box = QRectF(cell.box.left(), newTop + (cell.box.top() - top) * scale, cell.box.width(),
                          cell.box.height() * scale);
    drawPictures(moved);
}

void ImagingFrame::beginPlainPage()
{
    document().EndPage();
    document().Append();
}

void ImagingFrame::continueOnFramePages(std::function<void()> patientLine, double top)
{
    m_frame.continueOnFramePages(
        [this, patientLine = std::move(patientLine)]() {
            drawHeader();
            patientLine();
            drawFooter();
        },
        {top, TextFlow::BlankPage.bottom});
}

void ImagingFrame::close(bool showPrintDialog)
{
    m_frame.close(showPrintDialog);
}

TimesText::Box ImagingFrame::itemBox(double x, double y) const
{
    return {x, y, double(logoFit().fittedWidth), double(logoFit().fittedHeight)};
}
