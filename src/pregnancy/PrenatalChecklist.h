#pragma once

#include <QString>

#include <array>

// The prenatal checklist of a patient: fourteen studies marked "X" when done, two risk questions
// answered "Si" or "No", and two free texts, all kept in the patient's paciente row. A stored
// value the window does not know (a lower-case "x", say) is kept as it is until the user changes
// that answer.
struct PrenatalChecklist {
    static constexpr int CheckCount = 14;

    struct Check {
        const char* caption; // as the window and the sheet show it
        const char* label;
        const char* checkBox;
        const char* column;
    };
    static const std::array<Check, CheckCount>& checks();

    static constexpr const char* PretermColumn = "hc_cp_riesgopartopretermino";
    static constexpr const char* PreeclampsiaColumn = "hc_cp_riesgopreeclampsia";
    static constexpr const char* EmpColumn = "hc_cp_emp";
    static constexpr const char* GestationalAgeColumn = "hc_cp_edad_gestacional";

    std::array<QString, CheckCount> marks;
    QString pretermRisk;
    QString preeclampsiaRisk;
    QString emp;
    QString gestationalAge;
};
