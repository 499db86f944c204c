/*
 * Holds the fixed table that ties each study's caption to its control names and its column. An
 * entry's position is also the index the printed sheet uses into marks, and it decides the place
 * on paper: index 7, "VDRL:", opens the second column, so reordering entries changes the sheet.
 */
#include "pregnancy/PrenatalChecklist.h"

const std::array<PrenatalChecklist::Check, PrenatalChecklist::CheckCount>& PrenatalChecklist::checks()
{
    static const std::array<Check, CheckCount> table{{
        {"Hb 1er Trimestre:", "CP1", "CheckBox1", "hc_cp_primert"},
        {"Hb 3er Trimestre:", "CP", "CheckBox2", "hc_cp_tercert"},
        {"PAP:", "CP2", "CheckBox3", "hc_cp_pap"},
        {"Urocultivo:", "CP3", "CheckBox4", "hc_cp_urocultivo"},
        {"Cultivo vaginal:", "CP4", "CheckBox5", "hc_cp_cultivovaginal"},
        {"HBsAg:", "CP5", "CheckBox6", "hc_cp_hbsag"},
        {"VHC:", "CP6", "CheckBox7", "hc_cp_vhc"},
        {"VDRL:", "CP7", "CheckBox8", "hc_cp_vdrl"},
        {"HIV:", "CP8", "CheckBox9", "hc_cp_hiv"},
        {"Perfil Tiroideo:", "CP9", "CheckBox10", "hc_cp_perfiltiroideo"},
        {"Glucosa ayuno:", "CP10", "CheckBox11", "hc_cp_glucosaayuno"},
        {"HbA1C:", "CP11", "CheckBox12", "hc_cp_hba1v"},
        {"CTOG (24-28):", "CP12", "CheckBox13", "hc_cp_ctog"},
        {"USG 1er Trim:", "CP14", "CheckBox14", "hc_cp_usg"},
    }};
    return table;
}
