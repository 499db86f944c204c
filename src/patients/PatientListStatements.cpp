#include "patients/PatientListStatements.h"

#include "database/LikePattern.h"
#include "database/DatePeriod.h"

#include <QStringList>

#include <optional>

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

// "column >= ? AND column < ?", bound to typedDays(): the stamps of the typed days, found
// through the column's index for a year or a month as for a day.
QString stampWithin(const QString& column)
{
    return column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?");
}

// The first and the day after the last of the typed days; a text that reads as no date names none.
QVariantList typedDays(const QString& typed)
{
    const DatePeriod period = DatePeriod::read(typed).value_or(DatePeriod{});
    return {period.first(), period.after()};
}

// A birth date is stored as typed, day first, with or without leading zeros ("9/7/2003",
// "09/07/2003"): a whole date is each way of writing it, a month each way of ending it. A year
// is looked for within the date, as any other text.
std::optional<PatientListStatement> patientsBornIn(const QString& typed)
{
    const std::optional<DatePeriod> period = DatePeriod::read(typed);
    if (!period || period->kind == DatePeriod::Kind::Year)
        return std::nullopt;
    const auto ways = [](int number) {
        return QStringList{QString::number(number), QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'))};
    };
    const QString year = QString::number(period->year);
    QStringList forms;
    for (const QString& month : ways(period->month)) {
        if (period->kind == DatePeriod::Kind::Month) {
            forms.append(QStringLiteral("%/") + month + QLatin1Char('/') + year);
            continue;
        }
        for (const QString& day : ways(period->day))
            forms.append(day + QLatin1Char('/') + month + QLatin1Char('/') + year);
    }
    forms.removeDuplicates();
    const QString test = period->kind == DatePeriod::Kind::Day ? QStringLiteral("paciente_nacimiento = ?")
                                                                : QStringLiteral("paciente_nacimiento LIKE ?");
    return PatientListStatement{Patients + QStringList(forms.size(), test).join(QStringLiteral(" OR ")),
                                QVariantList(forms.cbegin(), forms.cend())};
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
        return {Patients + stampWithin(QStringLiteral("paciente.creacion")), typedDays(text)};
    case FechaCreacionNota:
        return {patientsWithNote(stampWithin(QStringLiteral("ne.ne_fecha"))), typedDays(text)};
    case FechaNacimiento:
        if (std::optional<PatientListStatement> born = patientsBornIn(text))
            return *born;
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
