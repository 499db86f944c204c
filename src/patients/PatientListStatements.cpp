#include "patients/PatientListStatements.h"

#include "database/LikePattern.h"
#include "patients/DayFirstDate.h"

#include <QRegularExpression>
#include <QStringList>

namespace PatientListStatements {

namespace {

// Only the columns the list shows: a patient's row is wide, and reading every column of
// 50,000 of them would double the time of every fill.
const QString SelectListed =
    QStringLiteral("SELECT paciente.paciente_ID, paciente.paciente_apellidos, paciente.paciente_nombre, "
                   "paciente.paciente_nacimiento, paciente.paciente_genero, paciente.hc_dx_uno, paciente.hc_dx_dos "
                   "FROM paciente ");
const QString Patients = SelectListed + QStringLiteral("WHERE ");
const QString NewestFirst = QStringLiteral(" ORDER BY paciente.creacion DESC, paciente.paciente_ID DESC");

// The patients with a row of `table` that meets `condition`, each once however many rows do.
QString patientsWithRow(const QString& table, const QString& patientColumn, const QString& condition)
{
    return Patients + QStringLiteral("paciente.paciente_ID IN (SELECT ") + table + QLatin1Char('.') + patientColumn
        + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + condition + QLatin1Char(')');
}

QString patientsWithNote(const QString& condition)
{
    return patientsWithRow(QStringLiteral("ne"), QStringLiteral("paciente_ID"), condition);
}

PatientListStatement patientsWithPregnancy(const char* trimester)
{
    return {patientsWithRow(QStringLiteral("embarazo"), QStringLiteral("paciente_id"), QStringLiteral("embarazo.trimestre = ?")),
            {QString::fromUtf8(trimester)}};
}

// "column LIKE ?1 ESCAPE '\' OR …": one bound pattern for every column.
QString anyContains(const QStringList& columns)
{
    QStringList tests;
    for (const QString& column : columns)
        tests.append(column + QStringLiteral(" LIKE ?1") + LikePattern::Escape);
    return tests.join(QStringLiteral(" OR "));
}

// The day-first date of the text written YYYY-MM-DD, as the stamps hold it. Fields that name
// no calendar day ("31/2", a missing month) give a text that no stamp holds.
QString isoDay(const QString& dayFirst)
{
    const DayFirstDate::Fields date = DayFirstDate::fields(dayFirst);
    return QStringLiteral("%1-%2-%3")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

// The stamps that contain the day-first date of the text.
QString isoDatePattern(const QString& dayFirst)
{
    return QLatin1Char('%') + isoDay(dayFirst) + QLatin1Char('%');
}

// A whole day-first date typed: day, month and a year of four digits ("9/7/2003", "09/07/2003").
QRegularExpressionMatch wholeDate(const QString& typed)
{
    static const QRegularExpression whole(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    return whole.match(typed.trimmed());
}

// The patients with a note of the typed day. A whole date is one day, looked up in the
// note-date index: a stamp is the day alone or the day, a space and the time, both of which sort
// from the day up to the day followed by "!". Part of a date is looked for within every stamp.
PatientListStatement patientsWithNoteOn(const QString& typed)
{
    if (wholeDate(typed).hasMatch()) {
        const QString day = isoDay(typed.trimmed());
        return {patientsWithNote(QStringLiteral("ne.ne_fecha >= ? AND ne.ne_fecha < ?")), {day, day + QLatin1Char('!')}};
    }
    return {patientsWithNote(QStringLiteral("ne.ne_fecha LIKE ?")), {isoDatePattern(typed)}};
}

// A whole day-first date ("9/7/2003", "09/07/2003") written each way the forms store it, with
// and without leading zeros; nothing when the text is no whole date (a year, a month and year).
QStringList wholeDateForms(const QString& typed)
{
    const QRegularExpressionMatch match = wholeDate(typed);
    if (!match.hasMatch())
        return {};
    const auto ways = [](const QString& number) {
        return QStringList{QString::number(number.toInt()), QStringLiteral("%1").arg(number.toInt(), 2, 10, QLatin1Char('0'))};
    };
    QStringList forms;
    for (const QString& day : ways(match.captured(1))) {
        for (const QString& month : ways(match.captured(2)))
            forms.append(day + QLatin1Char('/') + month + QLatin1Char('/') + match.captured(3));
    }
    forms.removeDuplicates();
    return forms;
}

QString column(int criterion)
{
    switch (criterion) {
    case Apellidos: return QStringLiteral("paciente_apellidos");
    case Celular: return QStringLiteral("paciente_celular");
    case Correo: return QStringLiteral("paciente_email");
    case Direccion: return QStringLiteral("paciente_direccion");
    case Edad: return QStringLiteral("paciente_edad");
    case Identificacion: return QStringLiteral("paciente_curp");
    case Nombre: return QStringLiteral("paciente_nombre");
    case Referencia: return QStringLiteral("paciente_refenrenciado");
    case Responsable: return QStringLiteral("paciente_responsable");
    case Sexo: return QStringLiteral("paciente_genero");
    case Telefono: return QStringLiteral("paciente_telefonos");
    case FechaNacimiento: return QStringLiteral("paciente_nacimiento");
    case GrupoSanguineo: return QStringLiteral("hc_grupo");
    case DeteccionCancer: return QStringLiteral("hc_deteccion_oportuna_cancer");
    default: return QString();
    }
}

// A study date typed day first ("5/3/2024" or "05/03/2024") as YYYY-MM-DD; a text that is no
// such date gives a key that date() rejects. NULL reads like the empty text.
QString studyDateKey(const QString& column)
{
    const QString text = QStringLiteral("COALESCE(") + column + QStringLiteral(", '')");
    const QString afterDay = QStringLiteral("substr(") + text + QStringLiteral(", instr(") + text
        + QStringLiteral(", '/') + 1)");
    const QString day = QStringLiteral("substr(") + text + QStringLiteral(", 1, instr(") + text
        + QStringLiteral(", '/') - 1)");
    const QString month = QStringLiteral("substr(") + afterDay + QStringLiteral(", 1, instr(") + afterDay
        + QStringLiteral(", '/') - 1)");
    const QString year = QStringLiteral("substr(") + afterDay + QStringLiteral(", instr(") + afterDay
        + QStringLiteral(", '/') + 1)");
    const auto number = [](const QString& field) { return QStringLiteral("CAST(") + field + QStringLiteral(" AS INTEGER)"); };
    return QStringLiteral("printf('%04d-%02d-%02d', ") + number(year) + QStringLiteral(", ") + number(month)
        + QStringLiteral(", ") + number(day) + QLatin1Char(')');
}

// The study was never recorded (NULL, empty, no date) or lies on or before the day `days` days
// ago (UTC), as a date sorts before the same date with a time.
QString studyOverdue(const QString& column, int days)
{
    const QString key = studyDateKey(column);
    return QStringLiteral("(date(") + key + QStringLiteral(") IS NULL OR ") + key
        + QStringLiteral(" < datetime('now', '-") + QString::number(days) + QStringLiteral(" day'))");
}

bool isDateCriterion(int criterion)
{
    return criterion == FechaNacimiento || criterion == FechaCreacionPaciente || criterion == FechaCreacionNota;
}

// "22-10-2008" as "22/10/2008", the way the dates are searched.
QString dayFirstSlashed(QString typed)
{
    return typed.replace(QLatin1Char('-'), QLatin1Char('/'));
}

PatientListStatement patientsWhere(const QString& condition)
{
    return {Patients + condition, {}};
}

} // namespace

PatientListStatement all()
{
    return {SelectListed + NewestFirst.trimmed(), {}, true};
}

PatientListStatement one(const QString& patientId)
{
    return {Patients + QStringLiteral("paciente.paciente_ID = ?"), {patientId}};
}

PatientListStatement search(int criterion, const QString& typed)
{
    if (typed.isEmpty() && criterion < CorazonRojo)
        return all();
    const QString text = isDateCriterion(criterion) ? dayFirstSlashed(typed) : typed;
    switch (criterion) {
    case DiagnosticosHistoria:
        // In the list's order, so the engine reads the diagnoses from the list's index instead
        // of every patient's whole row.
        return {Patients
                    + anyContains({QStringLiteral("hc_dx_uno"), QStringLiteral("hc_dx_dos"), QStringLiteral("hc_dx_tres"),
                                   QStringLiteral("hc_dx_cuatro"), QStringLiteral("hc_dx_cinco")})
                    + NewestFirst,
                {LikePattern::contains(text)}};
    case DiagnosticosNotas:
        return {patientsWithNote(anyContains({QStringLiteral("ne.ne_dx_uno"), QStringLiteral("ne.ne_dx_dos"),
                                              QStringLiteral("ne.ne_dx_tres"), QStringLiteral("ne.ne_dx_cuatro"),
                                              QStringLiteral("ne.ne_dx_cinco")})),
                {LikePattern::contains(text)}};
    case FechaCreacionPaciente:
        return {Patients + QStringLiteral("creacion LIKE ?"), {isoDatePattern(text)}};
    case FechaCreacionNota:
        return patientsWithNoteOn(text);
    case FechaNacimiento:
        if (const QStringList forms = wholeDateForms(text); !forms.isEmpty()) {
            const QString marks = QStringList(forms.size(), QStringLiteral("?")).join(QStringLiteral(", "));
            return {Patients + QStringLiteral("paciente_nacimiento IN (") + marks + QLatin1Char(')'),
                    QVariantList(forms.cbegin(), forms.cend())};
        }
        break;
    case CorazonRojo:
    case CorazonNaranja:
    case CorazonVerde:
    case CorazonAzul:
        return patientsWhere(QStringLiteral("paciente_star = '%1'").arg(criterion - CorazonRojo + 1));
    default:
        break;
    }
    const QString searched = column(criterion);
    if (searched.isEmpty())
        return {};
    return {Patients + anyContains({searched}), {LikePattern::contains(text)}};
}

PatientListStatement filter(int entry)
{
    switch (entry) {
    case 1: return patientsWithPregnancy("Primer Trimestre");
    case 2: return patientsWithPregnancy("Segundo Trimestre");
    case 3: return patientsWithPregnancy("Tercer Trimestre");
    case 4: return patientsWithPregnancy("Fin Embarazo");
    case 5: return patientsWhere(QStringLiteral("hc_infertilidad = 'Si'"));
    case 6: return patientsWhere(QStringLiteral("hc_menopausia = 'Si'"));
    case 7: return patientsWhere(QStringLiteral("paciente_recurrente = 'Si'"));
    case 8: return patientsWhere(studyOverdue(QStringLiteral("hc_pap_fecha"), 365));
    case 9: return patientsWhere(studyOverdue(QStringLiteral("hc_colpo_fecha"), 365));
    case 10:
        return patientsWhere(studyOverdue(QStringLiteral("hc_pap_fecha"), 180) + QStringLiteral(" OR ")
                             + studyOverdue(QStringLiteral("hc_colpo_fecha"), 180));
    default: return {};
    }
}

} // namespace PatientListStatements
