#pragma once

#include <QDate>
#include <QString>

class QelDatabase;

// The patient's one pregnancy record, the first embarazo row of the patient, shared by the
// clinical history and every progress note. Every write goes to that row alone; a patient
// without a row reads as not pregnant and is written nothing except by ensure().
//
// A write that fails returns false with the database's message in error().
class PregnancyRecord {
public:
    PregnancyRecord(QelDatabase& database, QString patientId);

    // Creates the row when the patient has none; false when the lookup or the insert fails.
    bool ensure();

    // The stored answer ("Si", "No" or empty), the FUR as typed and the chart's start date
    // (yyyy-mm-dd); empty texts for a patient without a row.
    QString answer() const { return column(QStringLiteral("embarazo")); }
    QString lastPeriod() const { return column(QStringLiteral("fur")); }
    QString chartStart() const { return column(QStringLiteral("reporte_fecha_inicial")); }

    // "Si" with its FUR and trimester; the pregnancy chart starts on `day`.
    bool markPregnant(const QString& lastPeriod, const QString& trimester, const QDate& day);
    // "No": the FUR goes, the trimester and the chart's start stay.
    bool markNotPregnant();
    // A note dated past the last week: the answer and the FUR become empty texts.
    bool endFromNote();
    bool storeTrimester(const QString& trimester);
    bool storeChartStart(const QDate& day);

    const QString& error() const { return m_error; }

private:
    QString column(const QString& name) const;
    // Assigns the values to the first row; true when the patient has no row.
    bool assign(const QList<std::pair<QString, QString>>& values);

    QelDatabase& m_database;
    QString m_patientId;
    QString m_error;
};
