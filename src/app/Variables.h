#pragma once

#include <QImage>
#include <QString>

// The values that windows and pages share: the physician profile in use, the current patient and
// prescription, the record dates of the pages, the practice's letterhead and logos and values handed
// between windows.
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

// Puts every value back to what it is when the application starts.
void Reset();

} // namespace Variables
