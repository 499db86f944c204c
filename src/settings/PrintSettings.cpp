/*
 * Turns the texts of one `config` row into typed print settings. Five tables pair each column name
 * with a member of PrintSettings, one table per way of reading: whole points, fractional points,
 * font sizes, flags and plain texts. `SETTING` makes both halves of a pair from one word, so a
 * column without its `Var_` member does not compile. `load` and `forPrinting` differ only in where
 * a column's text comes from; both hand a lookup function to `assign`, which walks the tables. A
 * new column needs a member and an entry in exactly one table, or it keeps its initial value.
 */
#include "settings/PrintSettings.h"

#include "app/TypedMeasure.h"
#include "database/QelDatabase.h"
#include "settings/PrintedSettingsRow.h"


#include <cmath>
#include <limits>
#include <utility>

namespace {

// Points per centimetre of the coordinate layouts, as a fraction: the products are computed as
// value * 2857 / 100 so that whole results (100 cm = 2857 points) stay whole after truncation.
constexpr double PointsPerCentimetreTimes100 = 2857.0;

// clang-format off
#define SETTING(column) {#column, &PrintSettings::Var_##column}
// clang-format on

// Positions and sizes in whole points.
const std::pair<const char*, int PrintSettings::*> WholePoints[] = {
    SETTING(receta_paciente_left),
    SETTING(receta_paciente_top),
    SETTING(receta_fechahora_left),
    SETTING(receta_fechahora_top),
    SETTING(receta_dx_left),
    SETTING(receta_dx_top),
    SETTING(receta_ef_left),
    SETTING(receta_ef_top),
    SETTING(receta_proximacita_left),
    SETTING(receta_proximacita_top),
    SETTING(receta_med_left),
    SETTING(receta_med_top),
    SETTING(receta_tx_left),
    SETTING(receta_tx_top),
    SETTING(receta_medico_top),
    SETTING(receta_nota_left),
    SETTING(receta_nota_top),
    SETTING(doc_paciente_top),
    SETTING(doc_fechahora_left),
    SETTING(doc_fechahora_top),
    SETTING(doc_tl_left),
    SETTING(doc_tl_top),
    SETTING(doc_contenido_left),
    SETTING(doc_contenido_top),
    SETTING(doc_contenido_width),
    SETTING(doc_medico_top),
    SETTING(img_paciente_left),
    SETTING(img_paciente_top),
    SETTING(img_fecha_left),
    SETTING(img_fecha_top),
    SETTING(img_titulo_left),
    SETTING(img_titulo_top),
    SETTING(img_documento_left),
    SETTING(img_documento_top),
    SETTING(img_documento_width),
    SETTING(img_nombre_medico_left),
    SETTING(img_nombre_medico_top),
    SETTING(img_foto1_left),
    SETTING(img_foto1_top),
    SETTING(img_foto1_width),
    SETTING(img_foto1_height),
    SETTING(img_foto2_left),
    SETTING(img_foto2_top),
    SETTING(img_foto2_width),
    SETTING(img_foto2_height),
    SETTING(img_foto3_left),
    SETTING(img_foto3_top),
    SETTING(img_foto3_width),
    SETTING(img_foto3_height),
    SETTING(img_foto4_left),
    SETTING(img_foto4_top),
    SETTING(img_foto4_width),
    SETTING(img_foto4_height),
    SETTING(img_foto5_left),
    SETTING(img_foto5_top),
    SETTING(img_foto5_width),
    SETTING(img_foto5_height),
    SETTING(img_foto6_left),
    SETTING(img_foto6_top),
    SETTING(img_foto6_width),
    SETTING(img_foto6_height),
    SETTING(img_foto7_left),
    SETTING(img_foto7_top),
    SETTING(img_foto7_width),
    SETTING(img_foto7_height),
    SETTING(img_foto8_left),
    SETTING(img_foto8_top),
    SETTING(img_foto8_width),
    SETTING(img_foto8_height),
    SETTING(img_foto9_left),
    SETTING(img_foto9_top),
    SETTING(img_foto9_width),
    SETTING(img_foto9_height),
    SETTING(img_foto10_left),
    SETTING(img_foto10_top),
    SETTING(img_foto10_width),
    SETTING(img_foto10_height),
};

// Positions and sizes that keep their fraction of a point.
const std::pair<const char*, double PrintSettings::*> FractionalPoints[] = {
    SETTING(receta_tx_width),
    SETTING(doc_paciente_left),
};

// Font sizes in points.
const std::pair<const char*, double PrintSettings::*> FontSizes[] = {
    SETTING(receta_paciente_font),
    SETTING(receta_fechahora_font),
    SETTING(receta_dx_font),
    SETTING(receta_ef_font),
    SETTING(receta_proximacita_font),
    SETTING(receta_med_font),
    SETTING(receta_tx_font),
    SETTING(receta_medico_font),
    SETTING(receta_nota_font),
    SETTING(doc_paciente_font),
    SETTING(doc_fechahora_font),
    SETTING(doc_tl_font),
    SETTING(doc_contenido_font),
    SETTING(doc_medico_font),
    SETTING(img_paciente_font),
    SETTING(img_fecha_font),
    SETTING(img_titulo_font),
    SETTING(img_documento_font),
    SETTING(img_nombre_medico_font),
};

// "Si" or empty.
const std::pair<const char*, bool PrintSettings::*> Flags[] = {
    SETTING(receta_medico_mostrar),
    SETTING(receta_pdf_utilizar),
    SETTING(doc_paciente_mostrar),
    SETTING(doc_fechahora_mostrar),
};

// Texts kept as typed.
const std::pair<const char*, QString PrintSettings::*> Texts[] = {
    SETTING(receta_ef_personalizar),
    SETTING(receta_tx_imprimir),
    SETTING(receta_nota),
    SETTING(receta_pdf2_nombe),
    SETTING(receta_font_nombre),
    SETTING(doc_pdf_utilizar),
    SETTING(doc_font_nombre),
    SETTING(doc_pdf1_nombre),
    SETTING(doc_etiqueta),
    SETTING(img_etiquetas),
    SETTING(img_etiquetas2),
    SETTING(img_pdf),
    SETTING(img_pdf_nombre),
};

#undef SETTING

// Fetches the whole row at once, so the columns of one load come from a single query; the key is
// bound to the placeholder instead of being put into the text.
const QString SelectRow = QStringLiteral("SELECT * FROM config WHERE ID=?");

// Keeps the fraction: 2.5 cm gives 2.5 * 2857 / 100 = 71.425 points. Multiplying before dividing
// matters, since 28.57 has no exact binary form and a product just under a whole number would lose
// a point when truncated.
double points(double centimetres)
{
    return centimetres * PointsPerCentimetreTimes100 / 100.0;
}

// Truncated toward zero; a distance beyond the range of a position reads as 0 like other nonsense.
int wholePoints(double centimetres)
{
    // 1 cm is 28.57 points and becomes 28; -1 cm becomes -28, not -29.
    const double truncated = std::trunc(points(centimetres));
    // Has to come before the conversion, because turning a double outside the range of int into an
    // int is undefined in C++. For example, 100,000,000 cm would be 2,857,000,000 points, above
    // the limit of 2,147,483,647, and gives 0.
    if (truncated < double(std::numeric_limits<int>::min()) || truncated > double(std::numeric_limits<int>::max()))
        return 0;
    return int(truncated);
}

} // namespace

void PrintSettings::load(QelDatabase& database, const QString& id)
{
    std::optional<RecordSet> rows = database.SQLSelect(SelectRow, {id});
    // Leaves before `assign` touches a member, so a failed query or a missing row never leaves old
    // and new values mixed.
    if (!rows || rows->AfterLastRow())
        return;
    const RecordSet& row = *rows;
    // The function refers to the local row, which is fine because `assign` calls it only before
    // returning.
    assign([&row](const char* column) { return row.Text(QLatin1String(column)); });
}

PrintSettings PrintSettings::forPrinting(QelDatabase& database, const QString& id, const PrintSettings& loaded)
{
    std::optional<RecordSet> rows = database.SQLSelect(SelectRow, {id});
    // The caller's settings are the fallback here, as this function is static and has no earlier
    // values of its own.
    if (!rows || rows->AfterLastRow())
        return loaded;
    const PrintedSettingsRow printed(*rows);
    // Starts from fresh settings, so nothing of `loaded` slips into a result read from the row.
    PrintSettings settings;
    settings.assign([&printed](const char* column) { return printed.text(column); });
    return settings;
}

// Each entry writes its own member through a member pointer, so neither the order of the tables
// nor that of their entries affects the result.
void PrintSettings::assign(const std::function<QString(const char* column)>& column)
{
    for (const auto& [name, member] : WholePoints)
        this->*member = wholePoints(TypedMeasure::read(column(name)));
    for (const auto& [name, member] : FractionalPoints)
        this->*member = points(TypedMeasure::read(column(name)));
    // Font sizes are already points and skip the centimetre conversion: a typed 12 stays 12.
    for (const auto& [name, member] : FontSizes)
        this->*member = TypedMeasure::read(column(name));
    // The comparison is exact and respects case: "si", "Si " with a trailing space and an empty
    // text all give false.
    for (const auto& [name, member] : Flags)
        this->*member = column(name) == QLatin1String("Si");
    for (const auto& [name, member] : Texts)
        this->*member = column(name);
}
