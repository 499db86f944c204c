/*
 * Places each part of an imaging report on a PDF page from its coordinates in the print settings,
 * then corrects those places for what the page already holds. Head texts are written through
 * m_head, which remembers where they stand. The report text, diagnoses, signature and pictures ask
 * it how far to move, so the head has to be drawn before them. The height of a wrapped name is
 * also kept in m_nameDrop, which lowers the text on continuation pages. A new page forgets both
 * before its own patient line is written.
 */
#include "imaging/ImagingFrame.h"

#include "output/LayoutItem.h"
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

// The cells moved down as one to `top`, and shortened to end above `bottom` where they would pass
// it: each picture keeps its proportions inside its cell.
QList<PictureCell> placedBetween(std::span<const PictureCell> cells, double top, double bottom)
{
    QList<PictureCell> placed(cells.begin(), cells.end());
    // An empty span has no front cell to start the extent from.
    if (cells.empty())
        return placed;
    double first = cells.front().box.top();
    double last = cells.front().box.bottom();
    for (const PictureCell& cell : cells) {
        first = std::min(first, cell.box.top());
        last = std::max(last, cell.box.bottom());
    }
    // The scale is the room available over the height the cells span, never above 1, so cells are
    // not enlarged. Cells spanning 100 to 500 placed between 300 and 600 get 300 / 400 = 0.75: one
    // at 200 with height 100 lands at 300 + 100 * 0.75 = 375 with height 75. It is 0 when `top`
    // lies at or below `bottom`, and cells without height skip the division.
    const double scale = last > first ? std::clamp((bottom - top) / (last - first), 0.0, 1.0) : 1.0;
    for (PictureCell& cell : placed)
        cell.box = QRectF(cell.box.left(), top + (cell.box.top() - first) * scale, cell.box.width(),
                          cell.box.height() * scale);
    return placed;
}

} // namespace

// The report is kept by reference and read by every drawing method, continuation pages included,
// so it must outlive the frame.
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
    // The name and the date come first because drawTitle tests its place against what m_head
    // already holds.
    drawPatientItems(p);
    if (PrintTags::found(p.Var_img_etiquetas, QStringLiteral("TITULO")))
        drawTitle(p);
}

void ImagingFrame::drawPatientItems(const PrintSettings& p)
{
    const QString& tags = p.Var_img_etiquetas;
    // The name is written before the date, so the tags have to tell it whether a date will stand
    // beside it.
    if (PrintTags::found(tags, QStringLiteral("Paciente")))
        drawPatientName(p, PrintTags::found(tags, QStringLiteral("Fecha")));
    if (PrintTags::found(tags, QStringLiteral("PacienteTL")))
        drawPatientLabel(p);
    if (PrintTags::found(tags, QStringLiteral("Fecha")))
        drawDate(p);
}

void ImagingFrame::drawSignatureItems(const PrintSettings& p)
{
    drawSignature(p, PrintTags::found(p.Var_img_etiquetas, QStringLiteral("Medico")),
                  PrintTags::found(p.Var_img_etiquetas, QStringLiteral("Firma")));
}

void ImagingFrame::drawFooter()
{
    if (practiceMode())
        m_report.letterhead.drawFooter(document(), logoFit(), {});
}

void ImagingFrame::drawPatientLabel(const PrintSettings& p)
{
    // A patient font of 12 gives a label of 9; at 3 or less the label has no positive size left,
    // though the name may still print.
    m_head.write(document(), Light, p.Var_img_paciente_font - LabelShrink,
                 itemBox(p.Var_img_paciente_left, p.Var_img_paciente_top), Left, QStringLiteral("Paciente"));
}

void ImagingFrame::drawPatientName(const PrintSettings& p, bool besideDate)
{
    Box box = itemBox(p.Var_img_paciente_left, p.Var_img_paciente_top + ValueBelowLabel);
    const double size = p.Var_img_paciente_font;
    // A date whose font is not positive is not printed, so it takes no width from the name. Both
    // the date's label and its value are passed on, since the name's lines may meet either.
    if (besideDate && p.Var_img_fecha_font > 0) {
        const double dateLeft = p.Var_img_fecha_left;
        box.width = PatientLines::widthBefore(
            box, size, {QPointF(dateLeft, p.Var_img_fecha_top), QPointF(dateLeft, p.Var_img_fecha_top + ValueBelowLabel)});
    }
    // The height of the lines after the first is kept for the continuation pages, whose text
    // starts that much lower. It is 0 until a name has been written.
    m_nameDrop = m_head.writeLeading(document(), Light, size, box, Left, m_report.patientName, box.y).extraHeight();
}

void ImagingFrame::drawDate(const PrintSettings& p)
{
    m_head.write(document(), Light, p.Var_img_fecha_font - LabelShrink, itemBox(p.Var_img_fecha_left, p.Var_img_fecha_top),
                 Left, QStringLiteral("Fecha"));
    m_head.write(document(), Light, p.Var_img_fecha_font,
                 itemBox(p.Var_img_fecha_left, p.Var_img_fecha_top + ValueBelowLabel), Left, m_report.date);
}

void ImagingFrame::drawTitle(const PrintSettings& p)
{
    const double size = p.Var_img_titulo_font;
    if (size <= 0)
        return;
    // A title placed under the name first moves down by the name's extra lines; the collision test
    // below starts from that place.
    Box box = itemBox(p.Var_img_titulo_left, m_head.below(p.Var_img_titulo_top));
    // Where the title's first line would stand, centred in its box; a title that wraps takes the
    // box's whole width, its further lines below.
    const double boxWidth = std::min(box.width, document().GetPageWidth() - box.x);
    // A title 300 wide in a box 400 wide at x 100 is centred from 100 + 50 = 150. A wider one is
    // tested across the whole box and down to the page's end, because its number of lines is not
    // known yet.
    const double width = TimesText::width(document(), Medium, size, m_report.title);
    const bool wraps = width > boxWidth;
    const QRectF title(wraps ? box.x : box.x + (boxWidth - width) / 2, box.y, std::min(width, boxWidth),
                       wraps ? document().GetPageHeight() - box.y : size);
    // Taking the larger of the two values means the title can only move down, never up.
    if (m_head.reaches(title))
        box.y = std::max(box.y, m_head.bottom()) + TextFlow::Gap;
    // What stands below the title moves as far as the title's end did.
    m_head.writeLeading(document(), Medium, size, box, Centred, m_report.title, p.Var_img_titulo_top);
}

void ImagingFrame::drawReportText(const PrintSettings& p, double height)
{
    writeFreeSized(document(), Light, p.Var_img_documento_font,
                   {double(p.Var_img_documento_left), m_head.below(p.Var_img_documento_top),
                    double(p.Var_doc_contenido_width), height},
                   Justified, m_report.content);
}

void ImagingFrame::drawDiagnoses(const PrintSettings& p)
{
    const double size = p.Var_img_documento_font;
    QStringList typed = m_report.diagnoses;
    // Works on a copy, so the report keeps its list. Null and empty texts compare equal in Qt and
    // both go; a text of spaces stays.
    typed.removeAll(QString());
    if (size <= 0 || typed.isEmpty())
        return;
    const Box caption{double(p.Var_img_documento_left), m_head.below(p.Var_img_documento_top), double(p.Var_doc_contenido_width),
                      size};
    // The entries start one line and a gap under the caption: with the caption at 200 and size 12,
    // at 212 plus the gap.
    Box text = caption;
    text.y += size + TextFlow::Gap;
    // A blank line under the report's end.
    document().Flow.addReadingOn(QStringLiteral("Times"), Light, size, text, Left, typed.join(u'\n'), size,
                                 Heading{QStringLiteral("Times"), Medium, size, caption, Left,
                                         QStringLiteral("Diagnósticos:")});
}

void ImagingFrame::drawSignature(const PrintSettings& p, bool physician, bool caption)
{
    // The caption keeps its place under the physician's name; both stand clear of the head.
    const double top = p.Var_img_nombre_medico_top;
    const double size = p.Var_img_nombre_medico_font;
    const double captionSize = size - LabelShrink;
    // The clearance is added to the name's place before the caption copies its box, so the caption
    // inherits the move.
    LayoutItem name{m_report.letterhead.physician.nombre, itemBox(p.Var_img_nombre_medico_left, top + m_head.clearance(top)),
                    Centred, Light, size, physician && size > 0};
    // The caption has its own size test: with a font of 3 the name prints and the caption, at size
    // 0, does not.
    LayoutItem signature{QStringLiteral("Nombre y Firma del Médico"), name.box, Centred, Light, captionSize,
                         caption && captionSize > 0};
    signature.box.y += CaptionBelowName;
    // One shift serves both texts, which keeps them 15 points apart even when just one of them
    // touches something.
    const double shift = belowWhatTheyTouch({name, signature});
    name.box.y += shift;
    signature.box.y += shift;
    LayoutItems::draw(document(), LayoutItems::closing({name, signature}));
}

// Compares the printed line of each drawn item, not its whole box, with the rectangles drawn on
// the page, and returns the largest move needed, or 0.
double ImagingFrame::belowWhatTheyTouch(const QList<LayoutItem>& items)
{
    double shift = 0;
    for (const LayoutItem& item : items) {
        if (!item.drawn)
            continue;
        // The centred line the item prints.
        const double boxWidth = std::min(item.box.width, document().GetPageWidth() - item.box.x);
        const double width = std::min(boxWidth, TimesText::width(document(), item.face, item.size, item.text));
        const QRectF ink(item.box.x + (boxWidth - width) / 2, item.box.y, width, item.size);
        for (const QRectF& drawn : document().DrawnOnPage()) {
            // Only what starts above the line counts. With the line at 700 and a picture from 600
            // to 710, the shift is 10 plus the gap. Edges that merely meet do not intersect, nor
            // does an empty text, whose line has no width.
            if (drawn.top() < ink.top() && drawn.intersects(ink))
                shift = std::max(shift, drawn.bottom() + TextFlow::Gap - ink.top());
        }
    }
    return shift;
}

void ImagingFrame::drawPictures(std::span<const PictureCell> cells)
{
    if (cells.empty())
        return;
    double top = cells.front().box.top();
    double bottom = cells.front().box.bottom();
    for (const PictureCell& cell : cells) {
        top = std::min(top, cell.box.top());
        bottom = std::max(bottom, cell.box.bottom());
    }
    // Pictures the head would reach go below it, no lower on the page than the frame's texts go.
    const double shift = m_head.clearance(top);
    // Without a shift the cells keep their exact places. With one, the limit is the lower of the
    // layout's own foot and the text area's, so cells spanning 300 to 700, moved by 40 with a
    // limit of 720, shrink to 380 / 400 = 0.95.
    const QList<PictureCell> placed = shift > 0
        ? placedBetween(cells, top + shift, std::max(bottom, TextFlow::BlankPage.bottom))
        : QList<PictureCell>(cells.begin(), cells.end());
    ReportPictures::drawCells(document(), m_report.pictures, placed);
}

void ImagingFrame::drawPicturesOnNextPage(std::span<const PictureCell> cells)
{
    // This is also false for an empty span, which keeps the cells.front() below valid.
    const bool anyPicture = std::any_of(cells.begin(), cells.end(),
                                        [&](const PictureCell& cell) { return !m_report.pictures[cell.slot].isEmpty(); });
    if (!anyPicture)
        return;
    const TextFlow::Area area = document().Flow.continuePage(document());
    double top = cells.front().box.top();
    for (const PictureCell& cell : cells)
        top = std::min(top, cell.box.top());
    // Under the heading, and shortened to end above the area's bottom where it would pass it.
    const QList<PictureCell> placed = placedBetween(cells, std::max(top, area.top), area.bottom);
    // drawPictures checks the cells once more, now against the patient line the new page has put
    // into m_head.
    drawPictures(placed);
}

void ImagingFrame::beginPlainPage()
{
    document().EndPage();
    document().Append();
    // Without this the new page's items would be moved by the head of the page just ended.
    forgetHead();
}

// m_nameDrop is read once, at this call: with `top` 120 and 14 points of extra name lines, the
// text of the following pages starts at 134. The callback holds `this`, so the frame must stay in
// place while pages can still be added.
void ImagingFrame::continueOnFramePages(std::function<void()> patientLine, double top)
{
    // The continuation pages carry the patient line alone: the text goes as far down as the name's
    // extra lines take.
    m_frame.continueOnFramePages(
        [this, patientLine = std::move(patientLine)]() {
            forgetHead();
            drawHeader();
            patientLine();
            drawFooter();
        },
        {top + m_nameDrop, TextFlow::BlankPage.bottom});
}

void ImagingFrame::continueOnPlainPages(std::function<void()> patientLine, double top)
{
    // Unlike on frame pages, m_nameDrop is read here after each page's patient line has run, so it
    // has to be that page's own value: beginPlainPage has just set it to 0.
    document().Flow.setContinuation([this, patientLine = std::move(patientLine), top](MyDynaPDFMBS&) {
        beginPlainPage();
        patientLine();
        return TextFlow::Area{top + m_nameDrop, TextFlow::BlankPage.bottom};
    });
}

void ImagingFrame::close(bool showPrintDialog)
{
    m_frame.close(showPrintDialog);
}

// All items share the width of the logo fit, so centred texts depend on it as well as on their
// left setting.
TimesText::Box ImagingFrame::itemBox(double x, double y) const
{
    return {x, y, double(logoFit().fittedWidth), double(logoFit().fittedHeight)};
}

void ImagingFrame::forgetHead()
{
    // The two are cleared together because both describe the name on the open page.
    m_head.clear();
    m_nameDrop = 0;
}
