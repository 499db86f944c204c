#include "notes/NotePrintSources.h"

#include "app/Variables.h"
#include "mainwindow/Panel.h"
#include "notes/NotasPage.h"

QString NotePrintSources::text(const char* name) const
{
    return panel().notas().shownText(QLatin1String(name));
}

QString NotePrintSources::recordDate() const
{
    return Variables::ne_creacion;
}
