#pragma once

#include <QString>

#include <functional>

class QelDatabase;

// The practice's print settings as the coordinate layouts use them: one value per print column
// of the `config` row, named "Var_" + the column. Positions and sizes are typed in centimetres
// and kept here in points at 28.57 points per centimetre, truncated toward zero except for
// Var_doc_paciente_left and Var_receta_tx_width, which keep their fraction; font sizes are kept
// as typed; "Si" reads as true.
struct PrintSettings {
    // Reads the `config` row of key `id` into every value. When the row cannot be read every value
    // keeps what it holds, so a printout goes on with the settings of the last load. Numbers are
    // read with a decimal point; a text that is not a number (empty and NULL included) reads as 0.
    void load(QelDatabase& database, const QString& id);

    // What the coordinate layouts print by: `config` row `id` read as load reads it, except for
    // what the print layout settings window never saved, which reads as PrintedSettingsRow gives
    // it (the default layout and its tags). `loaded` when the row cannot be read.
    static PrintSettings forPrinting(QelDatabase& database, const QString& id, const PrintSettings& loaded);

    // Prescriptions.
    int Var_receta_paciente_left = 0;
    int Var_receta_paciente_top = 0;
    double Var_receta_paciente_font = 0.0;
    int Var_receta_fechahora_left = 0;
    int Var_receta_fechahora_top = 0;
    double Var_receta_fechahora_font = 0.0;
    int Var_receta_dx_left = 0;
    int Var_receta_dx_top = 0;
    double Var_receta_dx_font = 0.0;
    int Var_receta_ef_left = 0;
    int Var_receta_ef_top = 0;
    double Var_receta_ef_font = 0.0;
    QString Var_receta_ef_personalizar;
    int Var_receta_proximacita_left = 0;
    int Var_receta_proximacita_top = 0;
    double Var_receta_proximacita_font = 0.0;
    int Var_receta_med_left = 0;
    int Var_receta_med_top = 0;
    double Var_receta_med_font = 0.0;
    int Var_receta_tx_left = 0;
    int Var_receta_tx_top = 0;
    double Var_receta_tx_width = 0.0;
    double Var_receta_tx_font = 0.0;
    QString Var_receta_tx_imprimir;
    int Var_receta_medico_top = 0;
    double Var_receta_medico_font = 0.0;
    bool Var_receta_medico_mostrar = false;
    int Var_receta_nota_left = 0;
    int Var_receta_nota_top = 0;
    double Var_receta_nota_font = 0.0;
    QString Var_receta_nota;
    bool Var_receta_pdf_utilizar = false;
    QString Var_receta_pdf2_nombe;
    QString Var_receta_font_nombre;

    // Free documents.
    double Var_doc_paciente_left = 0.0;
    int Var_doc_paciente_top = 0;
    double Var_doc_paciente_font = 0.0;
    bool Var_doc_paciente_mostrar = false;
    int Var_doc_fechahora_left = 0;
    int Var_doc_fechahora_top = 0;
    double Var_doc_fechahora_font = 0.0;
    bool Var_doc_fechahora_mostrar = false;
    int Var_doc_tl_left = 0;
    int Var_doc_tl_top = 0;
    double Var_doc_tl_font = 0.0;
    int Var_doc_contenido_left = 0;
    int Var_doc_contenido_top = 0;
    int Var_doc_contenido_width = 0;
    double Var_doc_contenido_font = 0.0;
    int Var_doc_medico_top = 0;
    double Var_doc_medico_font = 0.0;
    QString Var_doc_pdf_utilizar;
    QString Var_doc_font_nombre;
    QString Var_doc_pdf1_nombre;
    QString Var_doc_etiqueta;

    // Imaging reports.
    int Var_img_paciente_left = 0;
    int Var_img_paciente_top = 0;
    double Var_img_paciente_font = 0.0;
    int Var_img_fecha_left = 0;
    int Var_img_fecha_top = 0;
    double Var_img_fecha_font = 0.0;
    int Var_img_titulo_left = 0;
    int Var_img_titulo_top = 0;
    double Var_img_titulo_font = 0.0;
    int Var_img_documento_left = 0;
    int Var_img_documento_top = 0;
    int Var_img_documento_width = 0;
    double Var_img_documento_font = 0.0;
    int Var_img_nombre_medico_left = 0;
    int Var_img_nombre_medico_top = 0;
    double Var_img_nombre_medico_font = 0.0;
    int Var_img_foto1_left = 0;
    int Var_img_foto1_top = 0;
    int Var_img_foto1_width = 0;
    int Var_img_foto1_height = 0;
    int Var_img_foto2_left = 0;
    int Var_img_foto2_top = 0;
    int Var_img_foto2_width = 0;
    int Var_img_foto2_height = 0;
    int Var_img_foto3_left = 0;
    int Var_img_foto3_top = 0;
    int Var_img_foto3_width = 0;
    int Var_img_foto3_height = 0;
    int Var_img_foto4_left = 0;
    int Var_img_foto4_top = 0;
    int Var_img_foto4_width = 0;
    int Var_img_foto4_height = 0;
    int Var_img_foto5_left = 0;
    int Var_img_foto5_top = 0;
    int Var_img_foto5_width = 0;
    int Var_img_foto5_height = 0;
    int Var_img_foto6_left = 0;
    int Var_img_foto6_top = 0;
    int Var_img_foto6_width = 0;
    int Var_img_foto6_height = 0;
    int Var_img_foto7_left = 0;
    int Var_img_foto7_top = 0;
    int Var_img_foto7_width = 0;
    int Var_img_foto7_height = 0;
    int Var_img_foto8_left = 0;
    int Var_img_foto8_top = 0;
    int Var_img_foto8_width = 0;
    int Var_img_foto8_height = 0;
    int Var_img_foto9_left = 0;
    int Var_img_foto9_top = 0;
    int Var_img_foto9_width = 0;
    int Var_img_foto9_height = 0;
    int Var_img_foto10_left = 0;
    int Var_img_foto10_top = 0;
    int Var_img_foto10_width = 0;
    int Var_img_foto10_height = 0;
    QString Var_img_etiquetas;
    QString Var_img_etiquetas2;
    QString Var_img_pdf;
    QString Var_img_pdf_nombre;

private:
    // Sets every value from the text that `column` gives for each column.
    void assign(const std::function<QString(const char* column)>& column);
};
