#include "documents/CoordinateDocumentLayout.h"

#include "documents/PrintedDocument.h"
#include "output/DocumentFrame.h"
#include "output/LayoutItem.h"
#include "output/PageHead.h"
#include "output/PatientLines.h"
#include "output/TimesText.h"
#include "settings/PrintSettings.h"

#include <span>

namespace CoordinateDocumentLayout {

namespace {

using namespace TimesText;

const QString OutputName = QStringLiteral("DOC0001.pdf");
const QString LetterheadTemplate = QStringLiteral("formato_carta.pdf");
constexpr double ContentHeight = 900;
// Labels are set 3 points smaller than the text they name.
constexpr double LabelShrink = 3;
// The items are listed patient line first (label, name, label, date), then the title and content.
constexpr std::size_t PatientLineItems = 4;
constexpr std::size_t NameItem = 1;
constexpr std::size_t TitleItem = 4;
constexpr std::size_t ContentItem = 5;
constexpr std::size_t PhysicianItem = 6;
constexpr std::size_t CaptionItem = 7;

struct Item {
    const char* tag; // none: always printed
    QString text;
    Face face;
    double size;
    Box box;
    Align align;
};

} // namespace

void print(const PrintedDocument& document, const QString& physicianName, const PrintSettings& placement,
           bool showPrintDialog)
{
    DocumentFrame frame({OutputName, LetterheadTemplate, false, true});
    const LogoFit& fit = frame.logoFit();
    const double width = fit.fittedWidth;
    const double height = fit.fittedHeight;
    const double headerX = fit.headerX;
    const PrintSettings& p = placement;
    // A long name wraps before the date and its label instead of running over them.
    Box nameBox{p.Var_doc_paciente_left, p.Var_doc_paciente_top + 10.0, width, height};
    const double dateLeft = p.Var_doc_fechahora_left;
    nameBox.width = PatientLines::widthBefore(
        nameBox, p.Var_doc_paciente_font,
        {QPointF(dateLeft, p.Var_doc_fechahora_top), QPointF(dateLeft, p.Var_doc_fechahora_top + 10.0)});
    const Item items[] = {
        {"Paciente", QStringLiteral("Paciente"), Light, p.Var_doc_paciente_font - LabelShrink,
         {p.Var_doc_paciente_left, double(p.Var_doc_paciente_top), width, height}, Left},
        {"Paciente", document.patientName, Light, p.Var_doc_paciente_font, nameBox, Left},
        {"Fecha", QStringLiteral("Fecha"), Light, p.Var_doc_fechahora_font - LabelShrink,
         {double(p.Var_doc_fechahora_left), double(p.Var_doc_fechahora_top), width, height}, Left},
        {"Fecha", document.date, Light, p.Var_doc_fechahora_font,
         {double(p.Var_doc_fechahora_left), p.Var_doc_fechahora_top + 10.0, width, height}, Left},
        {"Titulo", document.title, Medium, p.Var_doc_tl_font,
         {double(p.Var_doc_tl_left), double(p.Var_doc_tl_top), width, height}, Centred},
        {nullptr, document.content, Light, p.Var_doc_contenido_font,
         {double(p.Var_doc_contenido_left), double(p.Var_doc_contenido_top), double(p.Var_doc_contenido_width),
          ContentHeight},
         Justified},
        {"Medico", physicianName, Light, p.Var_doc_medico_font,
         {headerX, double(p.Var_doc_medico_top), width, height}, Centred},
        {"Firma", QStringLiteral("Nombre y Firma del Médico"), Light, p.Var_doc_medico_font - LabelShrink,
         {headerX, p.Var_doc_medico_top + 15.0, width, height}, Centred},
    };
    // A tag is a substring of the tags, in any letter case: "Pacientes" holds "Paciente". A size of
    // 0 or less names no font: the item is left out rather than failing on the page.
    const auto printed = [&p](const Item& item) {
        return (!item.tag || p.Var_doc_etiqueta.contains(QLatin1String(item.tag), Qt::CaseInsensitive))
            && item.size > 0;
    };
    // What stands below the name's first line moves down by the name's further lines, and what
    // stands below the title's first line by as far as the title's lines reach.
    PageHead head;
    const auto placed = [&](const Item& item) {
        Box box = item.box;
        box.y = head.below(box.y);
        return box;
    };
    const auto writePatientLine = [&]() {
        head.clear();
        for (const Item& item : std::span(items, PatientLineItems)) {
            if (!printed(item))
                continue;
            if (&item == &items[NameItem])
                head.writeLeading(frame.document(), item.face, item.size, placed(item), item.align, item.text, item.box.y);
            else
                head.write(frame.document(), item.face, item.size, placed(item), item.align, item.text);
        }
    };
    writePatientLine();
    // The content is free: what does not fit continues on pages of the frame with the patient line.
    frame.continueOnFramePages(writePatientLine, {head.below(p.Var_doc_contenido_top), TextFlow::BlankPage.bottom});
    for (const Item& item : std::span(items).subspan(PatientLineItems)) {
        if (!printed(item) || &item == &items[CaptionItem])
            continue;
        if (&item == &items[TitleItem])
            head.writeLeading(frame.document(), item.face, item.size, placed(item), item.align, item.text, item.box.y);
        else if (&item == &items[ContentItem])
            writeFree(frame.document(), item.face, item.size, placed(item), item.align, item.text);
        else if (&item != &items[PhysicianItem])
            write(frame.document(), item.face, item.size, placed(item), item.align, item.text);
    }
    // The signature closes the content (see LayoutItems::closing): where the content runs on past
    // its place, it follows the content's end, on the content's last page.
    const auto closingItem = [&](const Item& item) {
        return LayoutItem{item.text, placed(item), item.align, item.face, item.size, printed(item)};
    };
    LayoutItems::draw(frame.document(),
                      LayoutItems::closing({closingItem(items[PhysicianItem]), closingItem(items[CaptionItem])}));
    frame.close(showPrintDialog);
}

} // namespace CoordinateDocumentLayout
