/*
 * Gives the shared values their starting state again; a value added to the header needs its line
 * here too.
 */
#include "app/Variables.h"

namespace Variables {

void Reset()
{
    for (QString* text : {&MedicoID, &Usuario, &mCurrentPacienteID, &mCurrentRecetaID, &paciente_star,
                          &nombre_paciente, &pedad2, &pcreacion, &ne_creacion, &re_creacion, &img_creacion,
                          &doc_creacion, &fecha_foto, &categoria_parametros, &cen_membretado, &vBuscar})
        text->clear();
    // Starts as "1", not empty, so it stays out of the list above.
    menu_contenedor = QStringLiteral("1");
    log1 = log2 = log3 = QImage();
    eliminar1 = 0;
}

} // namespace Variables
