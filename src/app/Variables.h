#pragma once

#include <QImage>
#include <QString>

// The values that windows and pages share: the physician profile in use, the current patient and
// prescription, the record dates of the pages, the practice's letterhead and logos, the prenatal
// checklist's working copy and values handed between windows.
namespace Variables {

inline QString MedicoID; // med_id of the physician profile in use
inline QString Usuario;  // display name of the signed-in user's profile

inline QString mCurrentPacienteID; // "0" while documents are kept without a patient
inline QString mCurrentRecetaID;
inline QString paciente_star;
inline QString nombre_paciente;
inline QString pedad2; // whole years + " años"

// Dates of the records the pages show.
inline QString pcreacion;
inline QString ne_creacion;
inline QString re_creacion;
inline QString img_creacion;
inline QString doc_creacion;
inline QString fecha_foto;

inline QString categoria_parametros; // the record menu the field editor works on
inline QString menu_contenedor = QStringLiteral("1");

// The practice's letterhead mode and its left logo, right logo and central picture.
inline QString cen_membretado;
inline QImage log1;
inline QImage log2;
inline QImage log3;

inline int eliminar1 = 0;
inline QString vBuscar;

// Working copy of the prenatal checklist.
inline QString hc_cp_primert;
inline QString hc_cp_tercert;
inline QString hc_cp_pap;
inline QString hc_cp_urocultivo;
inline QString hc_cp_cultivovaginal;
inline QString hc_cp_hbsag;
inline QString hc_cp_vhc;
inline QString hc_cp_vdrl;
inline QString hc_cp_hiv;
inline QString hc_cp_perfiltiroideo;
inline QString hc_cp_glucosaayuno;
inline QString hc_cp_hba1v;
inline QString hc_cp_ctog;
inline QString hc_cp_usg;
inline QString hc_cp_riesgopartopretermino;
inline QString hc_cp_riesgopreeclampsia;

// Puts every value back to what it is when the application starts.
void Reset();

} // namespace Variables
