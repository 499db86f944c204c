/*
 * Checks the helpers that turn stored dates, tags, vital signs and drug lines into printed text
 * and column widths. The tests share no state and can run in any order; signs only builds the
 * padded input for the vitals. Comparisons are exact, so blanks and carriage returns in the
 * expected strings are part of the layout being checked.
 */
#include "QtTestPrinters.h"

#include "output/PrintTags.h"
#include "output/RecordDate.h"
#include "prescriptions/DrugTable.h"
#include "prescriptions/FormPrescription.h"
#include "prescriptions/PrescriptionVitals.h"

#include <gtest/gtest.h>

namespace {

TEST(PrescriptionDates, DottedAndSplitDatesNameOnlyRealDays)
{
    // Day and month lose their leading zero but the two-digit year keeps it: 2007-11-12 gives
    // 12.11.07. A time after the date is ignored. An impossible day such as 2024-02-30 empties all
    // the fields, not just the day.
    const struct {
        const char* stored;
        const char* dotted;
        const char* day;
        const char* month;
        const char* year;
    } cases[] = {
        {"2024-03-05", "5.3.24", "5", "3", "24"},
        {"2024-03-05 09:30:00", "5.3.24", "5", "3", "24"},
        {"2024-12-25", "25.12.24", "25", "12", "24"},
        {"2007-11-12", "12.11.07", "12", "11", "07"},
        {"", "", "", "", ""},
        {"2024-13-40", "", "", "", ""},
        {"2024-02-30", "", "", "", ""},
        {"2024-03", "", "", "", ""},
        {"abc", "", "", "", ""},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.stored);
        const QString stored = QLatin1String(item.stored);
        EXPECT_EQ(RecordDate::dottedText(stored), QLatin1String(item.dotted));
        const RecordDate::Fields fields = RecordDate::fields(stored);
        EXPECT_EQ(fields.day, QLatin1String(item.day));
        EXPECT_EQ(fields.month, QLatin1String(item.month));
        EXPECT_EQ(fields.shortYear, QLatin1String(item.year));
    }
}

TEST(PrintTags, TagsAreFoundAnywhereInAnyCaseButNotInsideALongerNumber)
{
    // "TA" is found inside "Cita" and "NOTA", so short tags match within longer words. "Foto1" is
    // refused in "Foto10" because a digit follows, but the search must go on to find it later in
    // "Foto10 Foto1".
    const struct {
        const char* tags;
        const char* tag;
        bool found;
    } cases[] = {
        {"TITULOS Fecha", "TITULOS", true}, {"titulos", "TITULOS", true}, {"FechaHora", "Fecha", true},
        {"FechaHora", "FechaHora", true},   {"Fecha", "FechaHora", false}, {"TALLA", "TA", true},
        {"Cita", "TA", true},               {"NOTA", "TA", true},          {"FC", "TA", false},
        {"", "TA", false},                  {"Foto10", "Foto1", false},    {"Foto10 Foto1", "Foto1", true},
    };
    for (const auto& item : cases)
        EXPECT_EQ(PrintTags::found(QLatin1String(item.tags), QLatin1String(item.tag)), item.found)
            << item.tags << " / " << item.tag;
}

QStringList signs(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    // Signs are read by position, so missing ones at the end are filled with empty strings up to
    // ten.
    while (list.size() < 10)
        list << QString();
    return list;
}

TEST(PrescriptionVitals, LetterLineKeepsTheLabelsBlanksAndLeavesEmptySignsOut)
{
    // The blanks between signs belong to the label that follows, so a line without TA starts with
    // two blanks. A lone "/" counts as empty but "120/" does not, and a sign made only of blanks
    // is still printed.
    const struct {
        QStringList signs;
        const char* line;
    } cases[] = {
        {signs({"120/80", "70", "18", "36.5", "60", "1.65", "22.04", "80", "95", "0.84"}),
         "TA: 120/80  FC: 70  FR: 18  Temp: 36.5  Peso: 60  Talla: 1.65  IMC: 22.04  Cintura: 80  Cadera: 95  ICC:  0.84"},
        {signs({"", "70"}), "  FC: 70"},
        {signs({"/", "70"}), "  FC: 70"},
        {signs({"120/"}), "TA: 120/"},
        {signs({"", "", "  "}), "  FR:   "},
        {signs({}), ""},
    };
    for (const auto& item : cases)
        EXPECT_EQ(PrescriptionVitals::letterLine(item.signs), QString::fromUtf8(item.line));
}

TEST(PrescriptionVitals, CoordinateLineShowsTaggedSignsOnly)
{
    const QStringList filled = signs({"120/80", "70", "18", "36.5", "60", "1.65", "22.04", "80", "95", "0.84"});
    // Here two blanks follow each sign, and FR's label adds one of its own, giving three before
    // it. The tag "Talla" also prints TA because it contains those letters. A lone "/" is left out
    // even when tagged.
    const struct {
        QStringList signs;
        const char* tags;
        const char* line;
    } cases[] = {
        {signs({"120/80", "70", "18"}), "TA FC FR", "TA: 120/80  FC: 70   FR: 18  "},
        {filled, "TA FC", "TA: 120/80  FC: 70  "},
        {filled, "Talla", "TA: 120/80  Talla: 1.65  "},
        {filled, "icc", "ICC:  0.84  "},
        {filled, "", ""},
        {signs({"/", "70"}), "TA FC", "FC: 70  "},
        {signs({" "}), "TA", "TA:    "},
    };
    for (const auto& item : cases)
        EXPECT_EQ(PrescriptionVitals::coordinateLine(item.signs, QLatin1String(item.tags)), QString::fromUtf8(item.line))
            << item.tags;
}

TEST(PrescriptionVitals, TheNextAppointmentInEachForm)
{
    EXPECT_EQ(PrescriptionVitals::letterAppointment(QStringLiteral("En 15 días")), QStringLiteral("  Próxima Cita:  En 15 días"));
    EXPECT_EQ(PrescriptionVitals::appointmentUnderLabel(QStringLiteral("En 15 días")), QStringLiteral("Próxima Cita:\rEn 15 días"));
    EXPECT_EQ(PrescriptionVitals::coordinateAppointment(QStringLiteral("Lunes"), QStringLiteral("cita")),
              QStringLiteral("Próxima Cita: Lunes"));
    EXPECT_EQ(PrescriptionVitals::coordinateAppointment(QStringLiteral("Lunes"), QStringLiteral("TA")), QString());
    // Without an appointment the label disappears too, even when the tag asks for it.
    for (const QString& empty : {PrescriptionVitals::letterAppointment(QString()),
                                 PrescriptionVitals::appointmentUnderLabel(QString()),
                                 PrescriptionVitals::coordinateAppointment(QString(), QStringLiteral("Cita"))})
        EXPECT_EQ(empty, QString());
}

TEST(DrugTable, ColumnWidthsFollowTheWidthRule)
{
    // Percentages are of 528 and are cut down, not rounded: 3% is 15.84 and gives 15. Plain
    // numbers are scaled, so 100 of 400 becomes 132. The "2*" column gets 176, two thirds of the
    // 264 left after the first two. Missing or unreadable entries give 0, and surplus ones are
    // ignored.
    const struct {
        const char* widths;
        int columns;
        double listPixels;
        std::vector<int> expected;
    } cases[] = {
        {"4%, 3%, 43%, 40%", 4, 777, {21, 15, 227, 211}},
        {"20%, 80%", 2, 538, {105, 422}},
        {"100, *, 2*", 3, 400, {132, 132, 176}},
        {"0, 0%, 50%", 3, 400, {0, 0, 264}},
        {"50%", 3, 400, {264, 0, 0}},
        {"abc, 0*, *", 3, 400, {0, 0, 528}},
        {"10%, 20%, 30%", 2, 400, {52, 105}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.widths);
        // listPixels is a double, which keeps this division from being cut to a whole number; 528
        // / 777 would otherwise be 0.
        EXPECT_EQ(DrugTable::columnWidths(QLatin1String(item.widths), item.columns, 528, 528 / item.listPixels),
                  item.expected);
    }
}

TEST(FormPrescription, DrugLinesTextFramesEachLineWithCarriageReturns)
{
    // A line is framed as return, name, return, directions, return, so two returns meet between
    // lines and empty directions still keep theirs.
    EXPECT_EQ(FormPrescription::drugLinesText({{QStringLiteral("Amoxicilina"), QStringLiteral("1 c/8 h")},
                                               {QStringLiteral("Paracetamol"), QString()}}),
              QStringLiteral("\rAmoxicilina\r1 c/8 h\r\rParacetamol\r\r"));
    EXPECT_EQ(FormPrescription::drugLinesText({}), QString());
}

} // namespace
