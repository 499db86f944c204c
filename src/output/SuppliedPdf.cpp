/*
 * Checks on disk for a PDF and, when it is missing, shows a message and returns false; both public
 * functions share one check and differ only in their wording, and stopping is left to the caller.
 */
#include "output/SuppliedPdf.h"

#include "platform/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace SuppliedPdf {

namespace {

// `missing` takes the file's name and its folder.
bool found(const QString& file, const QString& missing)
{
    const QFileInfo info(file);
    // A folder with that name counts as missing too.
    if (info.isFile())
        return true;
    // Both values go in with one arg call, so a file named "a%2.pdf" keeps its "%2"; chained calls
    // would put the folder there.
    platform::dialogs().MsgBox(missing.arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath())));
    return false;
}

} // namespace

bool pageTemplateFound(const QString& file)
{
    return found(file, QStringLiteral("No se encontró la plantilla de página \"%1\" en la carpeta de datos %2: se imprime "
                                      "la página sin ella. Para imprimir con la plantilla, pon el archivo PDF en esa "
                                      "carpeta."));
}

bool formFound(const QString& file)
{
    return found(file, QStringLiteral("No se encontró el formulario de receta \"%1\" en la carpeta %2: no se imprime nada. "
                                      "Para imprimir la receta en el formulario, pon el archivo PDF en esa carpeta."));
}

} // namespace SuppliedPdf
