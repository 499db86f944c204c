/*
 * Gathers a note's printed values from the notes page and from Variables, reading them anew on
 * each call, so no value is kept between printouts.
 */
#include "notes/NotePrintSources.h"

#include "app/Variables.h"
#include "mainwindow/Panel.h"
#include "notes/NotasPage.h"
#include "output/VitalSignsLine.h"

QString NotePrintSources::text(const char* name) const
{
    return panel().notas().shownText(QLatin1String(name));
}

QString NotePrintSources::vitalSignsLine() const
{
    // The values go in by position, ne_ta1 and ne_ta2 first; swapping two would print them under
    // each other's label.
    return VitalSignsLine::adult({text("ne_ta1"), text("ne_ta2"), text("ne_fc"), text("ne_fr"), text("ne_temp"),
                                  text("ne_peso"), text("ne_talla"), text("ne_imc"), text("ne_cintura"),
                                  text("ne_cadera"), text("ne_icc")});
}

QString NotePrintSources::recordDate() const
{
    return Variables::ne_creacion;
}
