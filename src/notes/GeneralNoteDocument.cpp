#include "notes/GeneralNoteDocument.h"

#include "notes/NoteDocument.h"
#include "notes/NotePrintSources.h"
#include "output/DiagnosesBlock.h"
#include "output/PatientLines.h"

#include <optional>

namespace GeneralNoteDocument {

namespace {

using namespace TimesText;

const QString Helvetica = QStringLiteral("Helvetica");
constexpr double RecordDateX = 72;
// Between the end of the diagnoses and the pregnancy line: 15 points under the fifth diagnosis's
// line, a line of 10 points.
constexpr double PregnancyLineGap = 5;

QList<LayoutItem> firstPage(const NotePrintSources& sources, Layout layout, const LogoFit& fit,
                            const QString& recordDate)
{
    const double width = fit.fittedWidth;
    const double height = fit.fittedHeight;
    const double headerX = fit.headerX;
    const double insetX = fit.insetX;
    const auto text = [&](const char* name) { return sources.text(name); };

    // The pregnancy line follows the patient's sex alone, never the note's own pregnancy answer.
    const std::optional<QString> pregnancy =
        layout == Layout::Gynaecology
            ? PatientLines::pregnancyLine(sources.identification().sexo,
                                          {text("ne_fur"), text("ne_gestacion"), text("ne_edadestimada"),
                                           text("ne_trimestre")})
            : std::nullopt;

    QList<LayoutItem> rows = NoteDocument::heading(fit, sources.patientName(), 107, RecordDateX, recordDate);
    rows += {
        {QStringLiteral("DATOS CLÍNICOS Y DIAGNÓSTICOS"), {headerX, 145, 380, height}, Centred, Medium, 14},
        {QStringLiteral("NOTA MEDICA"), {headerX, 160, 380, height}, Centred, Bold, 10, true, Helvetica},
        {QStringLiteral("TRATAMIENTO, SELLO Y  FIRMA DEL MÉDICO"), {420, 155, 170, 500}, Centred, Bold, 8, true,
         Helvetica},
        {sources.vitalSignsLine(), {insetX, 180, 570, 590}, Justified, Medium, 9},
        LayoutItems::freeText({text("ne_nota_medica"), {insetX, 200, 380, 510}, Justified, Medium, 9}),
        LayoutItems::freeText({text("ne_nota_indicaciones"), {420, 200, 170, 510}, Justified, Medium, 9}),
    };
    // The diagnoses and the pregnancy line are typed values of any length: free texts, which follow
    // the end of the note or treatment above them when that goes on past the page, and each other.
    rows += DiagnosesBlock::items(fit, 600,
                                  {text("ne_dx1"), text("ne_dx2"), text("ne_dx3"), text("ne_dx4"), text("ne_dx5")});
    rows += {
        LayoutItems::readingOn(
            {pregnancy.value_or(QString()), {20, 670, width, height}, Left, Medium, 9, pregnancy.has_value()},
            PregnancyLineGap),
        NoteDocument::signature(fit),
    };
    return rows;
}

// The page carries no frame, only the patient and the date.
QList<LayoutItem> secondPageHeading(const NotePrintSources& sources, const LogoFit& fit, const QString& recordDate)
{
    return NoteDocument::heading(fit, sources.patientName(), 20, RecordDateX, recordDate);
}

QList<LayoutItem> secondPage(const NotePrintSources& sources, const LogoFit& fit, const QString& recordDate)
{
    const double width = fit.fittedWidth;
    const double height = fit.fittedHeight;
    const double insetX = fit.insetX;
    QList<LayoutItem> rows = secondPageHeading(sources, fit, recordDate);
    rows += {
        {QStringLiteral("Exploración Física:"), {20, 50, width, height}, Left, Bold, 10},
        LayoutItems::freeText({sources.text("ne_ef"), {insetX, 70, 570, 520}, Justified, Medium, 9}),
        {QStringLiteral("Estudios de Laboratorio y Gabinete:"), {20, 600, width, height}, Left, Bold, 10},
        // Follows the end of the examination when that reaches it.
        LayoutItems::row({sources.text("ne_exa_lab"), {insetX, 620, 570, 300}, Justified, Medium, 9}),
    };
    return rows;
}

} // namespace

void print(const NotePrintSources& sources, Layout layout)
{
    NoteDocument::Layout document{
        QStringLiteral("NE0001.pdf"), false,
        [layout](const NotePrintSources& shown, const LogoFit& fit, const QString& recordDate) {
            return firstPage(shown, layout, fit, recordDate);
        },
        {},
        secondPageHeading,
        RecordDateX};
    // A blank counts as written: only the empty text leaves the second page out.
    if (!sources.text("ne_ef").isEmpty() || !sources.text("ne_exa_lab").isEmpty())
        document.secondPage = secondPage;
    NoteDocument::print(sources, document);
}

} // namespace GeneralNoteDocument
