#include "gallery/GalleryEntryRow.h"

namespace GalleryEntryRow {

QString textsStatement()
{
    return QStringLiteral("SELECT galeria_ID, titulo_foto, comentarios_foto, fecha_foto, nombre_archivo, categoria, "
                          "length(foto) AS foto_length FROM galeria_imagenes WHERE galeria_ID=?");
}

QString pictureStatement()
{
    return QStringLiteral("SELECT foto FROM galeria_imagenes WHERE galeria_ID=?");
}

} // namespace GalleryEntryRow
