/*
 * Draws the header and footer of a printout from one set of values that fromWindow gathers before
 * anything is drawn. Both drawing methods put down their rule whatever the mode, and only then ask
 * writesPracticeTexts whether the texts follow. The text boxes take their size from the logo fit,
 * their heights are fixed here.
 */
#include "output/Letterhead.h"

#include "app/Variables.h"
#include "mainwindow/Panel.h"
#include "output/MyDynaPDFMBS.h"
#include "output/TimesText.h"

namespace {

const quint32 RuleColour = pdf::DynaPDFMBS::RGB(58, 100, 154);

void drawRule(MyDynaPDFMBS& document, double width, double y)
{
    // Colour, width and dash are set again for each rule, so neither rule depends on what was
    // drawn before it.
    document.SetStrokeColor(RuleColour);
    document.SetLineWidth(width);
    document.SetLineDashPattern(QString(), 0);
    document.MoveTo(10, y);
    document.LineTo(600, y);
    document.StrokePath();
}

} // namespace

Letterhead Letterhead::fromWindow(Panel& panel)
{
    return {Variables::cen_membretado, Variables::log1, Variables::log2, panel.centro().shownPractice(),
            panel.cuenta().shownPhysician()};
}

void Letterhead::drawHeader(MyDynaPDFMBS& document, const LogoFit& fit) const
{
    // The order matters: this box runs from x 10 to 600 and takes in the right logo's, so the
    // right logo has to be drawn second to lie on top.
    if (!leftLogo.isNull())
        document.InsertPicture(leftLogo, 10, 15, 590, 80);
    if (!rightLogo.isNull())
        document.InsertPicture(rightLogo, 400, 15, 200, 80);
    drawRule(document, 2.5, 100);
    if (!writesPracticeTexts())
        return;

    using TimesText::Face;
    // The texts are held by reference to this letterhead's own fields, which outlive the loop.
    // Without a slogan the name drops 7 points towards the empty line.
    const struct {
        const QString& text;
        Face face;
        double size;
        double y;
    } lines[] = {
        {practice.nombre, TimesText::Bold, 14, practice.slogan.isEmpty() ? 17.0 : 10.0},
        {practice.slogan, TimesText::Medium, 8, 25},
        {physician.nombre, TimesText::Medium, 14, 35},
        {physician.cedulas, TimesText::Light, 8, 50},
        {physician.especialidad, TimesText::Light, 9, 65},
        {physician.certificado, TimesText::Light, 10, 75},
        {physician.universidad, TimesText::Light, 9, 85},
    };
    for (const auto& line : lines) {
        TimesText::write(document, line.face, line.size,
                         {double(fit.headerX), line.y, double(fit.fittedWidth), double(fit.fittedHeight)},
                         TimesText::Centred, line.text);
    }
}

void Letterhead::drawFooter(MyDynaPDFMBS& document, const LogoFit& fit, const FooterTexts& texts) const
{
    drawRule(document, 1, 728);
    // The rule is already drawn here, so a layout that gets no footer texts still has its line.
    if (!texts.inEveryMode && !writesPracticeTexts())
        return;
    const double height = fit.fittedHeight;
    TimesText::write(document, TimesText::Medium, 9, {20, 730, 570, height}, TimesText::Left, practice.direccion);
    TimesText::write(document, TimesText::Medium, 8, {20, 740, texts.contactWidth, height}, TimesText::Left,
                     contactLine());
}

QString Letterhead::contactLine() const
{
    return QStringLiteral("Teléfonos:  ") + practice.telefonos + QStringLiteral(" | E-mail: ") + practice.email
        + QStringLiteral(" | Horarios: ") + practice.horarios + QStringLiteral(" | Sitio Web: ") + practice.web;
}
