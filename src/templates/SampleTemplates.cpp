/*
 * Keeps the sample report texts as UTF-8 literals and turns them into rows for the `plantillas`
 * table. The table of texts feeds all(), which decodes the literals and joins the lines of a text
 * into one content string; load() reduces that result to bare rows of three strings and hands them
 * to SampleRows::insertMissing, which does the database work. No state is kept between calls: the
 * list is built anew from the constants, so the caller owns what it gets.
 */
#include "templates/SampleTemplates.h"

#include "database/SampleRows.h"

#include <iterator>

namespace SampleTemplates {

namespace {

// The raw form of a sample, made of pointers to literals. The member order matters, because the
// entries of the table are brace-initialised by position: code, then name, then lines. A swapped
// code and name would still compile and would end up in each other's column.
struct Text {
    const char* code;
    const char* name;
    // An initializer_list refers to an array it does not own. Here that array lives as long as the
    // static table whose initialiser creates it, so the lists stay valid. A Text assigned from a
    // temporary list would be left pointing at an array that is gone.
    std::initializer_list<const char*> lines;
};

// Runs of blanks are part of the texts: they leave room for the values typed in later.
const Text Texts[] = {
    {"COLPO", "COLPOSCOPÍA",
     {"",
      "",
      "",
      "ANTECEDENTES DE IMPORTANCIA",
      "FUM:",
      "",
      "COLPOSCOPIA: Cérvix central eutrófico, colposcopia satisfactoria, patrón vascular normal con vasos arboriformes que terminan en punta de lápiz.",
      "A la aplicación de acido acético: zona de transformación, prueba de Schiller positiva.",
      "",
      "VAGINOSCOPIA: Paredes vaginales rugosas; tras la aplicación de ácido acético no se observa epitelio acetoblanco en las caras laterales, anterior ni posterior; captación adecuada de lugol.",
      "",
      "VULVOSCOPIA: Vulva, labios mayores, labios menores e introito vaginal a la aplicación de ácido acético con",
      "",
      "REGION ANO-PERINEAL:  Normal",
      "",
      "CONCLUSION:",
      "Colposcopia   Satisfactoria.",
      "Alteraciones inflamatorias inespecíficas.",
      "",
      "",
      "COMENTARIOS: Pendiente resultado de Papanicolaou."}},
    {"USG-GEN", "ULTRASONIDO GENERAL",
     {"",
      "",
      "",
      "Se realizo  USG    de tiempo real transductor de 7.5   MHz Observando",
      "",
      "GLANDULA  TIROIDES",
      "De forma y tamaño normales, ecotextura homogénea, sin lesiones focales.",
      "",
      "GLANDULAS  MAMARIAS",
      "Piel de contorno regular y grosor normal, complejo areola-pezón de aspecto normal,",
      "grasa pre y retromamaria normal, parénquima de ecotextura homogénea.",
      "Sin  lesiones focales",
      "REGION   axilar sin   ganglios  visibles",
      "",
      "HIGADO de forma y tamaño normales, bordes regulares,",
      "parénquima homogéneo sin lesiones focales, vasos de calibre y trayecto normales,",
      "vía biliar intra y extrahepática de calibre normal.",
      "",
      "VESICULA de paredes delgadas, sin litos en su interior,PANCREAS    normal",
      "RIÑONES de forma y tamaño normales, relación corticomedular conservada,",
      "seno renal normal, sin litos, sin dilatación.",
      "",
      "UTERO de forma y tamaño normales, en AVF, mide 88 mm  x 46  mm, de paredes regulares,",
      "miometrio de ecotextura homogénea, endometrio ecogénico de 7   mm.",
      "",
      "Cervix normal",
      "",
      "",
      "OVARIOS    normales"}},
    {"USG-OBS", "ULTRASONIDO OBSTETRICO",
     {"",
      "",
      "",
      "SE PROCEDE A RELIZAR ULTRASONIDO OBSTETRICO EN TIEMPO REAL CON TRANSDUCTOR CONVEXO DE 3.5 MHZ EN DONDE SE OBSERVA:",
      "",
      "·    UTERO AUMENTADO DE TAMAÑO POR EMBARAZO CON PRODUCTO UNICO VIVO, CON MOVIMIENTOS FETALES ESPONTÁNEOS Y FOCO FETAL VISIBLE CON UNA FRECUENCIA DE 140 LATIDOS POR MINUTO.",
      "",
      "·    CANAL RAQUIMEDULAR INTEGRO. SE APRECIAN CUATRO EXTREMIDADES, CABEZA, CARA, TORAX Y ABDOMEN APARENTEMENTE NORMALES.",
      "",
      "·    SOMATOMETRIA:  DIAMETRO BIPARIETAL     CM ,QUE CORRESPONDE A     SDG.",
      " CIRCUNFERENCIA ABDOMINAL      CM, QUE CORRESPONDE A      SDG.",
      "LONGITUD FEMORAL   CM    QUE CORRESPONDE EN PROMEDIO A    SDG.",
      "",
      "·    PESO APROXIMADO:",
      "",
      "·    LIQUIDO AMNIÓTICO EN CANTIDAD NORMAL INDICE DE PHELAN",
      "",
      "·    PLACENTA                SIN      CALCIFICACIONES.   GRANUMM",
      "",
      "",
      "CONCLUSION: EMBARAZO CON PRODUCTO UNICO VIVO EN PRESENTACION   , CUYAS MEDIDAS CORRESPONDEN A     SEMANAS DE GESTACION."}},
    {"USG-OBS-T", "ULTRASONIDO OBSTETRICO  TRANSVAGINAL",
     {"",
      "",
      "",
      "SE REALIZA ULTRASONIDO OBSTETRICO EN TIEMPO REAL CON TRANSDUCTOR TRANSVAGINAL DE 7.5 MHZ, DESPUÉS DE VARIOS BARRIDOS SE CONCLUYE LO SIGUIENTE:",
      "",
      "·    VEJIGA: CON ESCASA CANTIDAD DE ORINA.",
      "",
      "·    UTERO: CENTRAL  OCUPADO POR EMBARAZO CON  PRODUCTO UNICO, CON SACO GESTACIONAL DE    CM Y LONGITUD CEFALOCAUDAL DE   CM  QUE CORRESPONDE  PARA    SEMANAS DE GESTACION.",
      "",
      "·    ACTIVIDAD CARDIACA:",
      "",
      "·    OVARIOS: SIN PATOLOGIA",
      "",
      "FECHA PROBABLE DE PARTO:",
      "",
      "CONCLUSION: EMBARAZO DE   SEMANAS DE GESTACION POR USG."}},
    {"USG-VAG", "ULTRASONIDO PELVICO TRANSVAGINAL",
     {"",
      "",
      "",
      "SE REALIZA ULTRASONIDO CON TRANSDUCTOR TRANSVAGINAL DE 7.5 MHZ Y DESPUES DE VARIOS RASTREOS SE CONCLUYE LO SIGUIENTE:",
      "",
      "·    VEJIGA: CON LÍQUIDO ESCASO  HOMOGÉNEO SIN PATOLOGÍA APARENTE.",
      "",
      "·    UTERO:   EN ANTEVERSION CON LAS SIGUIENTES MEDIDAS  CM EN SU EJE LONGITUDINAL, TRANSVERSO Y ANTEROPOSTERIOR  RESPECTIVAMENTE, SU FORMA Y CONTORNOS SON NORMALES.",
      "",
      "EL MIOMETRIO  SIN TUMORACIONES APARENTES.",
      "",
      "EL ENDOMETRIO  ES   MIDE CM DE GROSOR EN SUS  DOS PAREDES Y ES DE CARACTERISTICAS NORMALES.",
      "",
      "·    ANEXOS: OVARIO DERECHO   CM  Y OVARIO IZQUIERDO  CM",
      "",
      "·    NO HAY MASAS PELVICAS Y NO SE OBSERVA LIQUIDO LIBRE EN CAVIDAD PELVICA.",
      "",
      "CONCLUSION:"}},
    {"USG-GEM", "ULTRASONIDO  GEMELAR",
     {"",
      "",
      "SE PROCEDE ARELIZAR ULTRASONIDO OBSTETRICO EN TIEMPO REAL CON TRANSDUCTOR VOLUMETRICO.",
      "",
      "GEMELO A",
      "·    UTERO  VIVO CON MOVIMIENTOS FETALES ESPONTÁNEOS Y FOCO FETAL VISIBLE CON UNA FRECUENCIA  CARDIACA  DE          LATIDOS POR MINUTO",
      "·    CANAL RAQUIMEDULAR INTEGRO. SE APRECIAN CUATRO EXTREMIDADES, CABEZA, TORAX Y ABDOMEN SE OBSERVAN   APARENTEMENTE  NORMALES.",
      "·    SOMATOMETRIA:  DIAMETRO BIPARIETAL         CM ,QUE CORRESPONDE A",
      "CIRCUNFERENCIA ABDOMINAL                        CM, QUE CORRESPONDE A        SDG.",
      "LONGITUD FEMORAL         CM    QUE CORRESPONDE EN PROMEDIO A     SDG",
      "",
      "·    PESO:                        GR",
      "·    LIQUIDO AMNIOTICO :  EN CANTIDAD NORMAL INDICE DE PHELAN",
      "",
      "GEMELO B",
      "·    VIVO CON MOVIMIENTOS FETALES ESPONTÁNEOS Y FOCO FETAL VISIBLE CON UNA FRECUENCIA  CARDIACA  DE  140 LATIDOS POR MINUTO",
      "·    CANAL RAQUIMEDULAR INTEGRO. SE APRECIAN CUATRO EXTREMIDADES, CABEZA, TORAX Y ABDOMEN SE OBSERVAN   APARENTEMENTE  NORMALES.",
      "·          SOMATOMETRIA: DIAMETRO BIPARIETAL   CM ,QUE CORRESPONDE A          SDG.",
      "CIRCUNFERENCIA ABDOMINAL         CM, QUE CORRESPONDE A        SDG.",
      "LONGITUD FEMORAL          CM    QUE CORRESPONDE EN PROMEDIO A         SDG.",
      "·    PESO:            GR",
      "·    LIQUIDO AMNIÓTICO EN CANTIDAD NORMAL",
      "·    PLACENTA                                   CALCIFICACIONES.   GRANUMM",
      "CONCLUSION: EMBARAZO GEMELAR  , CUYAS MEDIDAS CORRESPONDEN A   SEMANAS DE GESTACION"}},
    {"RECOMENDACIONES", "RECOMENDACIONES",
     {"",
      "1. Dieta y ejercicio",
      "2. Medidas generales",
      "3. Cuidado de salud bucal",
      "4. Suplementos alimenticios",
      "5. Cita en 2 meses"}},
};

} // namespace

// Walks the table in its written order, so moving an entry there moves it in the result as well.
// The loop takes its bounds from the array, so a new sample needs no change here.
QList<Template> all()
{
    QList<Template> templates;
    for (const Text& text : Texts) {
        // Declared inside the loop so that it starts empty for each text; otherwise a template
        // would begin with the lines of the one before it.
        QStringList lines;
        for (const char* line : text.lines)
            lines.append(QString::fromUtf8(line));
        // The return goes between lines, not after the last one, so n lines give n - 1 returns and
        // an empty first line becomes a leading return. The RECOMENDACIONES entry has six lines,
        // the first empty: its content holds five returns, starts with one directly before "1.
        // Dieta y ejercicio" and ends with "5. Cita en 2 meses".
        templates.append({QString::fromUtf8(text.code), QString::fromUtf8(text.name), lines.join(QLatin1Char('\r'))});
    }
    return templates;
}

// Passes the answer of insertMissing on unchanged. A value of 0 is a success in which no sample
// was missing, so a caller has to tell it from the empty optional, which stands for failure.
// Because a template counts as present on equal code, name and content, editing so much as a blank
// in a sample text makes the next load add the new wording beside an old one already stored.
std::optional<int> load(QelDatabase& database, QString* failure)
{
    QList<QStringList> rows;
    for (const Template& sample : all())
        rows.append({sample.code, sample.name, sample.content});
    // The column names pair with the row values by position: code with pl_codigo, name with
    // pl_nombre, content with pl_contendio. A change to the order in one place needs the same
    // change in the other.
    return SampleRows::insertMissing(database, QStringLiteral("plantillas"),
                                     {QStringLiteral("pl_codigo"), QStringLiteral("pl_nombre"), QStringLiteral("pl_contendio")},
                                     rows, failure);
}

} // namespace SampleTemplates
