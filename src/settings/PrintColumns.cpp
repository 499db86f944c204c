/*
 * Holds the fixed table that tells, for each print column, what kind of holder keeps it and, for
 * flags and pictures, which control goes with it. `all` hands the table out as a read-only view,
 * and its order is the order in which callers walk the columns. Three entries are pictures; the
 * other 115 are texts, the same columns that PrintSettings reads.
 */
#include "settings/PrintColumns.h"

namespace PrintColumns {

namespace {

using Kind = PrintColumn::Kind;

// An entry's name serves both as the column and as the name of its field, area or property, so the
// spelling has to match on both sides, `receta_pdf2_nombe` included. `FRAME(n)` writes the four
// entries of one photo frame by joining string pieces: `FRAME(3)` gives `img_foto3_left`, `_top`,
// `_width` and `_height`, and ten frames make 40 entries. A flag or picture needs its control name
// as third value; left out, it stays null.
constexpr PrintColumn Columns[] = {
    // Free documents.
    {"doc_paciente_left", Kind::Field},
    {"doc_paciente_top", Kind::Field},
    {"doc_paciente_font", Kind::Field},
    {"doc_paciente_mostrar", Kind::Carried},
    {"doc_fechahora_left", Kind::Field},
    {"doc_fechahora_top", Kind::Field},
    {"doc_fechahora_font", Kind::Field},
    {"doc_fechahora_mostrar", Kind::Carried},
    {"doc_tl_left", Kind::Field},
    {"doc_tl_top", Kind::Field},
    {"doc_tl_font", Kind::Field},
    {"doc_contenido_left", Kind::Field},
    {"doc_contenido_top", Kind::Field},
    {"doc_contenido_width", Kind::Field},
    {"doc_contenido_font", Kind::Field},
    {"doc_medico_top", Kind::Field},
    {"doc_medico_font", Kind::Field},
    {"doc_pdf_utilizar", Kind::Flag, "CheckBoxDocumentoPDF"},
    {"doc_font_nombre", Kind::Carried},
    {"doc_pdf1", Kind::Picture, "Canvas_doc_pdf1"},
    {"doc_pdf1_nombre", Kind::Carried},
    // Prescriptions.
    {"receta_paciente_left", Kind::Field},
    {"receta_paciente_top", Kind::Field},
    {"receta_paciente_font", Kind::Field},
    {"receta_fechahora_left", Kind::Field},
    {"receta_fechahora_top", Kind::Field},
    {"receta_fechahora_font", Kind::Field},
    {"receta_dx_left", Kind::Field},
    {"receta_dx_top", Kind::Field},
    {"receta_dx_font", Kind::Field},
    {"receta_ef_left", Kind::Field},
    {"receta_ef_top", Kind::Field},
    {"receta_ef_font", Kind::Field},
    {"receta_ef_personalizar", Kind::Area},
    {"receta_proximacita_left", Kind::Field},
    {"receta_proximacita_top", Kind::Field},
    {"receta_proximacita_font", Kind::Field},
    {"receta_med_left", Kind::Field},
    {"receta_med_top", Kind::Field},
    {"receta_med_font", Kind::Field},
    {"receta_tx_left", Kind::Field},
    {"receta_tx_top", Kind::Field},
    {"receta_tx_width", Kind::Field},
    {"receta_tx_imprimir", Kind::Flag, "CheckBoxImpTx"},
    {"receta_tx_font", Kind::Field},
    {"receta_medico_top", Kind::Field},
    {"receta_medico_font", Kind::Field},
    {"receta_medico_mostrar", Kind::Carried},
    {"receta_pdf_utilizar", Kind::Flag, "CheckBoxRecetaPDF"},
    {"receta_nota", Kind::Area},
    {"receta_nota_left", Kind::Field},
    {"receta_nota_top", Kind::Field},
    {"receta_nota_font", Kind::Field},
    {"receta_pdf2", Kind::Picture, "Canvas_receta_pdf2"},
    {"receta_pdf2_nombe", Kind::Carried},
    {"receta_font_nombre", Kind::Carried},
    // Imaging reports.
    {"img_paciente_left", Kind::Field},
    {"img_paciente_top", Kind::Field},
    {"img_paciente_font", Kind::Field},
    {"img_fecha_left", Kind::Field},
    {"img_fecha_top", Kind::Field},
    {"img_fecha_font", Kind::Field},
    {"img_titulo_left", Kind::Field},
    {"img_titulo_top", Kind::Field},
    {"img_titulo_font", Kind::Field},
    {"img_documento_left", Kind::Field},
    {"img_documento_top", Kind::Field},
    {"img_documento_font", Kind::Field},
    {"img_documento_width", Kind::Field},
    // clang-format off
#define FRAME(n) \
    {"img_foto" #n "_left", Kind::Field}, {"img_foto" #n "_top", Kind::Field}, \
    {"img_foto" #n "_width", Kind::Field}, {"img_foto" #n "_height", Kind::Field}
    FRAME(1), FRAME(2), FRAME(3), FRAME(4), FRAME(5), FRAME(6), FRAME(7), FRAME(8), FRAME(9), FRAME(10),
#undef FRAME
    // clang-format on
    {"img_nombre_medico_font", Kind::Field},
    {"img_nombre_medico_left", Kind::Field},
    {"img_nombre_medico_top", Kind::Field},
    {"img_etiquetas", Kind::Area},
    {"img_etiquetas2", Kind::Area},
    {"img_pdf", Kind::Carried},
    {"img_pdf_nombre", Kind::Carried},
    // The document's tag text is loaded and saved with the imaging group.
    {"doc_etiqueta", Kind::Area},
    {"img_pdf_blob", Kind::Picture, "Canvas_img_pdf_blob"},
};

// Stops the build when an entry is added or lost without this number being changed: 21 document,
// 35 prescription and 62 imaging entries, the last group counting `doc_etiqueta` and
// `img_pdf_blob`. A misspelt or doubled name is not noticed here.
static_assert(std::size(Columns) == 118);

} // namespace

std::span<const PrintColumn> all()
{
    // The view points into a constant array that lasts as long as the program, so callers may keep
    // it.
    return Columns;
}

} // namespace PrintColumns
