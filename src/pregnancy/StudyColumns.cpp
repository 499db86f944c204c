/*
 * Maps each control of the studies sub-form to the columns that keep it in the clinical history
 * and in a note. A column has to be looked up here, not built from the control's name:
 * hc_estudiosgo is kept in hc_estudiosgineco and ne_estudiosgineco. Code that goes through the
 * list for the patient's row has to skip the entries whose history column is nullptr before using
 * it as a text.
 */
#include "pregnancy/StudyColumns.h"

namespace StudyColumns {

const QList<StudyColumn>& all()
{
    static const QList<StudyColumn> columns{
        {"hc_mastografia_realizado", "hc_mastografia_realizado", "ne_mastografia_realizado"},
        {"hc_mastografia_fecha", "hc_mastografia_fecha", "ne_mastografia_fecha"},
        {"hc_mastografia", "hc_mastografia", "ne_mastografia"},
        {"hc_usg_realizado", "hc_usg_realizado", "ne_usg_realizado"},
        {"hc_usg_fecha", "hc_usg_fecha", "ne_usg_fecha"},
        {"hc_estudiousg", "hc_estudiousg", "ne_estudiousg"},
        {"hc_pap_realizado", "hc_pap_realizado", "ne_pap_realizado"},
        {"hc_pap_fecha", "hc_pap_fecha", "ne_pap_fecha"},
        {"hc_colpo_realizado", "hc_colpo_realizado", "ne_colpo_realizado"},
        {"hc_colpo_fecha", "hc_colpo_fecha", "ne_colpo_fecha"},
        // The one result of the Pap smear and the colposcopy together.
        {"hc_estudiosgo", "hc_estudiosgineco", "ne_estudiosgineco"},
        {"hc_infecciones", "hc_infecciones", "ne_infecciones"},
        {"nep_cfcf", nullptr, "nep_cfcf"},
        {"nep_cfu", nullptr, "nep_cfu"},
        {"nep_cmv", nullptr, "nep_cmv"},
        {"nep_cpresentacion", nullptr, "nep_cpresentacion"},
        {"nep_cultrasonido", nullptr, "nep_cultrasonido"},
        {"nep_ccomentarios", nullptr, "nep_ccomentarios"},
    };
    return columns;
}

} // namespace StudyColumns
