#include "settings/DefaultPrintLayout.h"

#include <iterator>

namespace DefaultPrintLayout {

namespace {

// clang-format off
constexpr Value Values[] = {
    // Prescriptions.
    {"receta_paciente_left", "2"}, {"receta_paciente_top", "2"}, {"receta_paciente_font", "9.0"},
    {"receta_fechahora_left", "16"}, {"receta_fechahora_top", "2"}, {"receta_fechahora_font", "9.0"},
    {"receta_dx_left", "2"}, {"receta_dx_top", "2.5"}, {"receta_dx_font", "9.0"},
    {"receta_ef_left", "2"}, {"receta_ef_top", "3.5"}, {"receta_ef_font", "9.0"},
    {"receta_proximacita_left", "2"}, {"receta_proximacita_top", "4.5"}, {"receta_proximacita_font", "9.0"},
    {"receta_med_left", "2"}, {"receta_med_top", "5.5"}, {"receta_med_font", "9.0"},
    {"receta_tx_left", "2"}, {"receta_tx_top", "5.5"}, {"receta_tx_width", "17"}, {"receta_tx_font", "9.0"},
    {"receta_medico_top", "12"}, {"receta_medico_font", "9.0"},
    {"receta_nota_left", "2"}, {"receta_nota_top", "10"}, {"receta_nota_font", "9.0"},
    // Free documents.
    {"doc_paciente_left", "2"}, {"doc_paciente_top", "2"}, {"doc_paciente_font", "9"},
    {"doc_fechahora_left", "18"}, {"doc_fechahora_top", "2"}, {"doc_fechahora_font", "9"},
    {"doc_tl_left", "2"}, {"doc_tl_top", "3"}, {"doc_tl_font", "12"},
    {"doc_contenido_left", "2"}, {"doc_contenido_top", "4"}, {"doc_contenido_font", "9"}, {"doc_contenido_width", "18"},
    {"doc_medico_top", "12"}, {"doc_medico_font", "9"},
    // Imaging reports: the text items.
    {"img_paciente_left", "2"}, {"img_paciente_top", "5"}, {"img_paciente_font", "9"},
    {"img_fecha_left", "5"}, {"img_fecha_top", "5"}, {"img_fecha_font", "9"},
    {"img_titulo_left", "2"}, {"img_titulo_top", "5"}, {"img_titulo_font", "12"},
    {"img_documento_left", "2"}, {"img_documento_top", "6"}, {"img_documento_font", "9"}, {"img_documento_width", "23"},
    {"img_nombre_medico_font", "9"}, {"img_nombre_medico_left", "2"}, {"img_nombre_medico_top", "24"},
    // Imaging reports: two photo frames side by side.
    {"img_foto1_left", "2"}, {"img_foto1_top", "16"}, {"img_foto1_width", "8"}, {"img_foto1_height", "8"},
    {"img_foto2_left", "11.5"}, {"img_foto2_top", "16"}, {"img_foto2_width", "8"}, {"img_foto2_height", "8"},
#define UNPLACED(n) \
    {"img_foto" #n "_left", ""}, {"img_foto" #n "_top", ""}, {"img_foto" #n "_width", ""}, {"img_foto" #n "_height", ""}
    UNPLACED(3), UNPLACED(4), UNPLACED(5), UNPLACED(6), UNPLACED(7), UNPLACED(8), UNPLACED(9), UNPLACED(10),
#undef UNPLACED
};
// clang-format on

static_assert(std::size(Values) == 98);

// Every prescription item the default layout places clear of the others: the date without the
// time ("FECHAHORA" would also select the date and print it twice over), and no diagnosis, whose
// default place lies 4 points under the patient line, which always prints.
constexpr Value Tags[] = {
    {"receta_tx_imprimir", "Si"},
    {"receta_ef_personalizar", "TITULOS FECHA TA FC FR TEMP PESO TALLA IMC CINTURA CADERA ICC CITA NOTA MEDICO FIRMA"},
    {"doc_etiqueta", "PACIENTE FECHA TITULO MEDICO FIRMA"},
    {"img_etiquetas", "PACIENTE FECHA TITULO REPORTE MEDICO FIRMA FOTO1 FOTO2"},
};

} // namespace

std::span<const Value> values()
{
    return Values;
}

std::span<const Value> tags()
{
    return Tags;
}

} // namespace DefaultPrintLayout
