/*
 * Lays out the paediatric note as captions at set heights, each followed by the text of one
 * control, and hands the list to NoteDocument::print through page. The reason for the visit is a
 * free text at its own height; the later sections are rows, which give way to a text that reaches
 * them. The list therefore has to stay in top-to-bottom order.
 */
#include "notes/PaediatricNoteDocument.h"

#include "notes/NoteDocument.h"
#include "notes/NotePrintSources.h"
#include "output/VitalSignsLine.h"

namespace PaediatricNoteDocument {

namespace {

using namespace TimesText;

QList<LayoutItem> page(const NotePrintSources& sources, const LogoFit& fit, const QString& recordDate)
{
    const double h = fit.fittedHeight;
    const double x = fit.insetX;
    const auto text = [&](const char* name) { return sources.text(name); };
    const auto heading = [&](double y, const QString& caption) {
        return LayoutItem{caption, {x, y, 570, h}, Left, Bold, 10};
    };
    // The texts are 600 wide, past the page's right edge, as this layout has always set them.
    const auto block = [&](double y, const char* control) {
        return LayoutItems::freeText({text(control), {x, y, 600, h}, Justified, Regular, 10});
    };
    // A section below the first follows the end of the text above it when that text reaches it.
    const auto followingBlock = [&](double y, const char* control) {
        return LayoutItems::row({text(control), {x, y, 600, h}, Justified, Regular, 10});
    };

    QList<LayoutItem> rows = NoteDocument::heading(fit, sources.patientName(), 107, 63, recordDate);
    // The reason has 340 points, from 160 to the caption at 500, the examination 80 and the
    // diagnosis 20 before the next caption. The examination text comes from nep_digestico and the
    // observations from nep_musculo_esqueletico. The growth and vital-signs values go in by
    // position.
    rows += {
        {sources.identificationLine(), {x, 125, 570, h}, Justified, Light, 10},
        {VitalSignsLine::paediatric({text("nep_peso"), text("nep_talla"), text("nep_temperatura"), text("nep_fc"),
                                     text("nep_fr"), text("nep_pc"), text("nep_pt"), text("nep_pa"),
                                     text("nep_ta")}),
         {x, 135.5, 570, 590}, Justified, Medium, 9},
        heading(150, QStringLiteral("Motivo de la consulta:")),
        block(160, "nep_motivo"),
        heading(500, QStringLiteral("Exploracion Física:")),
        followingBlock(510, "nep_digestico"),
        heading(590, QStringLiteral("Diagnóstico:")),
        followingBlock(600, "ne_dx6"),
        heading(620, QStringLiteral("Observaciones:")),
        followingBlock(630, "nep_musculo_esqueletico"),
        NoteDocument::signature(fit),
    };
    return rows;
}

} // namespace

void print(const NotePrintSources& sources)
{
    // The 63 repeats the date position used in page, so the date on continuation pages lines up
    // with the first.
    NoteDocument::print(sources, {QStringLiteral("NE0003.pdf"), true, page, {}, {}, 63});
}

} // namespace PaediatricNoteDocument
