/*
 * Lays out the eye examination as one list of rows, which NoteDocument::print obtains through page
 * and then draws. The order of the list carries meaning: a finding opens a row and a besideFinding
 * after it joins that row in another column, so moving an entry changes what it stands next to.
 * The control texts are read while the list is built.
 */
#include "notes/OphthalmologyNoteDocument.h"

#include "notes/NoteDocument.h"
#include "notes/NotePrintSources.h"

namespace OphthalmologyNoteDocument {

namespace {

using namespace TimesText;

QList<LayoutItem> page(const NotePrintSources& sources, const LogoFit& fit, const QString& recordDate)
{
    const double h = fit.fittedHeight;
    const double x = fit.insetX;
    const auto text = [&](const char* name) { return sources.text(name); };

    const auto heading = [&](double left, double y, double boxWidth, const QString& caption) {
        return LayoutItem{caption, {left, y, boxWidth, h}, Left, Bold, 10};
    };
    // Below the examination text, the findings are rows that read on from what stands above them:
    // a text that wraps moves the rows below it down, each text of a row in its own column.
    const auto finding = [&](double left, double y, double boxWidth, Align align, const QString& value) {
        return LayoutItems::row({value, {left, y, boxWidth, h}, align, Regular, 9});
    };
    // Joins the row opened before it, so it has to come after that row's first text in the list.
    const auto besideFinding = [&](double left, double y, double boxWidth, Align align, const QString& value) {
        return LayoutItems::beside({value, {left, y, boxWidth, h}, align, Regular, 9});
    };
    // The prefix goes before the control's text unconditionally, so an empty control still prints
    // "OD: ".
    const QString od = QStringLiteral("OD: ");
    const QString oi = QStringLiteral("OI: ");
    // The left eye's measures stand one line under the right eye's: moved, right under their end.
    constexpr double NextLineGap = 0;

    // The qualified call gives the patient lines; plain heading is the lambda above. The 72
    // matches the patientLineDateX that print passes, so the date keeps its place on continuation
    // pages.
    QList<LayoutItem> rows = NoteDocument::heading(fit, sources.patientName(), 107, 72, recordDate);
    // The acuity and refraction columns run from 20 to 207, 214 to 401 and 404 to 591, so their
    // boxes do not overlap. The right eye stands at 250 and the left at 260. In these control
    // names 1 is the right eye and 2 the left.
    rows += {
        {sources.identificationLine(), {x, 125, 570, h}, Justified, Light, 10},
        {sources.vitalSignsLine(), {x, 140, 570, 590}, Justified, Medium, 9},
        heading(x, 150, 570, QStringLiteral("Exploración oftalmológica.")),
        LayoutItems::freeText({text("ne_ofta_exp"), {x, 160, 570, h}, Justified, Regular, 9}),
        heading(20, 240, 187, QStringLiteral("Av.")),
        finding(20, 250, 187, Justified, od + text("ne_ofta_av1")),
        heading(214, 240, 187, QStringLiteral("AVCC.")),
        besideFinding(214, 250, 187, Justified, od + text("ne_ofta_avcc1")),
        heading(404, 240, 187, QStringLiteral("Refracción.")),
        besideFinding(404, 250, 187, Justified, od + text("ne_ofta_refraccion1")),
        LayoutItems::row({oi + text("ne_ofta_av2"), {20, 260, 187, h}, Justified, Regular, 9}, NextLineGap),
        besideFinding(214, 260, 187, Justified, oi + text("ne_ofta_avcc2")),
        besideFinding(404, 260, 187, Justified, oi + text("ne_ofta_refraccion2")),
        heading(x, 280, 570, QStringLiteral("Reflejos pupilares.")),
        finding(20, 290, 280, Left, QStringLiteral("Acomodación: ") + text("ne_ofta_acomodacion")),
        besideFinding(310, 290, 280, Left, QStringLiteral("Fotomotor: ") + text("ne_ofta_fotomotor")),
        LayoutItems::row({QStringLiteral("OD"), {20, 310, 280, h}, Centred, Bold, 12}),
        LayoutItems::beside({QStringLiteral("OI"), {310, 310, 280, h}, Centred, Bold, 12}),
    };
    // Each bilateral finding: its heading across the page, the right eye left, the left eye right.
    const struct {
        double top;
        QString caption;
        const char* rightEye;
        // Here the name ending in 1 is the left eye's, unlike the acuity names, where 1 is the
        // right eye.
        const char* leftEye;
    } bilateral[] = {
        {320, QStringLiteral("Anexos oculares."), "ne_ofta_anexos", "ne_ofta_anexos1"},
        {370, QStringLiteral("Reborde orbitario."), "ne_ofta_orbi", "ne_ofta_orbi1"},
        {420, QStringLiteral("Reborde palpebral."), "ne_ofta_palpebral", "ne_ofta_palpebral1"},
        {470, QStringLiteral("Película lagrimal."), "ne_ofta_pelicula", "ne_ofta_pelicula1"},
        {520, QStringLiteral("Segmento anterior."), "ne_ofta_sa", "ne_ofta_sa1"},
        {570, QStringLiteral("Segmento posterior."), "ne_ofta_sp", "ne_ofta_sp1"},
        {620, QStringLiteral("Movimientos Oculares."), "ne_ofta_mo", "ne_ofta_mo1"},
    };
    // A top of 320 puts the texts at 330, 40 points before the next heading at 370; the last
    // section's texts start at 630, 70 points above the signature caption.
    for (const auto& section : bilateral) {
        rows += {heading(x, section.top, 570, section.caption),
                 finding(20, section.top + 10, 280, Justified, text(section.rightEye)),
                 besideFinding(310, section.top + 10, 280, Justified, text(section.leftEye))};
    }
    // Goes in after the findings because the signature closes the texts listed above it.
    rows.append(NoteDocument::signature(fit));
    return rows;
}

} // namespace

void print(const NotePrintSources& sources)
{
    // The two empty functions mean no second page, and long texts that continue on pages of the
    // frame.
    NoteDocument::print(sources, {QStringLiteral("NE0002.pdf"), false, page, {}, {}, 72});
}

} // namespace OphthalmologyNoteDocument
