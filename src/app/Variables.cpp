#include "app/Variables.h"

namespace Variables {

void Reset()
{
    for (QString* text : {&MedicoID, &Usuario, &mCurrentPacienteID, &mCurrentRecetaID, &paciente_star,
                          &nombre_paciente, &pedad2, &pcreacion, &ne_creacion, &re_creacion, &img_creacion,
                          &doc_creacion, &fecha_foto, &categoria_parametros, &cen_membretado, &vBuscar,
                          &hc_cp_primert, &hc_cp_tercert, &hc_cp_pap, &hc_cp_urocultivo, &hc_cp_cultivovaginal,
                          &hc_cp_hbsag, &hc_cp_vhc, &hc_cp_vdrl, &hc_cp_hiv, &hc_cp_perfiltiroideo,
                          &hc_cp_glucosaayuno, &hc_cp_hba1v, &hc_cp_ctog, &hc_cp_usg,
                          &hc_cp_riesgopartopretermino, &hc_cp_riesgopreeclampsia})
        text->clear();
    menu_contenedor = QStringLiteral("1");
    log1 = log2 = log3 = QImage();
    eliminar1 = 0;
}

} // namespace Variables
