/*
 * Checks the exact text that the building blocks of a clinical printout give: dates, vital signs,
 * patient lines, the diagnoses with their positions, and the contact line of the letterhead. The
 * tests hand literal values straight to the functions and compare whole strings, so a changed
 * space or label is a failure. No fixture and no PDF is involved. The vital signs tests go through
 * two small helpers that turn a list of texts into the structures by position.
 */
#include "output/DiagnosesBlock.h"
#include "output/Letterhead.h"
#include "output/PatientLines.h"
#include "output/RecordDate.h"
#include "output/VitalSignsLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(RecordDateTest, PrintsDayMonthYearOrNothingForADateThatIsNone)
{
    // The printed date has no leading zeros and drops a time of day. Text that is no real calendar
    // date prints as nothing: 2024-02-30 and month 13 are refused, not moved on to a later date,
    // and 2024-03 is not completed with a day.
    const struct {
        const char* stored;
        const char* printed;
    } cases[] = {
        {"2024-03-05", "5/3/2024"},
        {"2023-12-25", "25/12/2023"},
        {"2024-11-23 08:15:00", "23/11/2024"},
        {"2024-3-5", "5/3/2024"},
        {"", ""},
        {"2024-02-30", ""},
        {"2024-13-01", ""},
        {"2024-03", ""},
        {"no es fecha", ""},
    };
    for (const auto& item : cases)
        EXPECT_EQ(RecordDate::slashText(QString::fromUtf8(item.stored)), QString::fromUtf8(item.printed)) << item.stored;
}

TEST(VitalSignsLineTest, APieceGoesWithItsLabelWhenAValueIsEmpty)
{
    // Each piece is a label with the values it needs, and two values are joined by a slash. The
    // spaces between pieces belong to the label of the later piece.
    const auto line = [](const QString& ta1, const QString& ta2, const QString& fc, const QString& icc) {
        return VitalSignsLine::compose({{QStringLiteral("TA: "), {ta1, ta2}},
                                        {QStringLiteral("  FC: "), {fc}},
                                        {QStringLiteral("  ICC:  "), {icc}}});
    };
    EXPECT_EQ(line({}, {}, {}, {}), QString());
    // TA has 120 but no second value, so the whole piece goes, label included. FC then opens the
    // line and still carries the two leading spaces of its label.
    EXPECT_EQ(line(QStringLiteral("120"), {}, QStringLiteral("72"), {}), QStringLiteral("  FC: 72"));
    EXPECT_EQ(line(QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("72"), QStringLiteral("0.9")),
              QStringLiteral("TA: 120/80  FC: 72  ICC:  0.9"));
    // A lone space counts as a value: it follows the two spaces that end the ICC label, which
    // makes three.
    EXPECT_EQ(line({}, QStringLiteral("80"), {}, QStringLiteral(" ")), QStringLiteral("  ICC:   "));
}

// The fields in the order of the line; missing ones are empty.
VitalSignsLine::AdultSigns adultSigns(const QStringList& v)
{
    // QStringList::value gives an empty string for an index past the end, so a case can stop at
    // its last filled field. The values are assigned by position, so the order of the structure's
    // members and of the lists in the cases must agree.
    return {v.value(0), v.value(1), v.value(2), v.value(3), v.value(4), v.value(5),
            v.value(6), v.value(7), v.value(8), v.value(9), v.value(10)};
}

// The order is not the adult one: T.A comes last and is a single text that already holds its
// slash, such as 90/60.
VitalSignsLine::PaediatricSigns paediatricSigns(const QStringList& v)
{
    return {v.value(0), v.value(1), v.value(2), v.value(3), v.value(4), v.value(5), v.value(6), v.value(7), v.value(8)};
}

TEST(VitalSignsLineTest, AdultAndPaediatricLinesByTheFieldsFilled)
{
    // The row numbered 1 to 11 shows which field lands under which label: TA takes the first two,
    // so FC is 3 and ICC is 11. In the last row both TA values are a space, which count as filled
    // and print as a space, the slash and a space.
    const struct {
        QStringList fields; // TA, TA, FC, FR, Temp, Peso, Talla, IMC, Cintura, Cadera, ICC
        const char* line;
    } adult[] = {
        {{}, ""},
        {{"120", "80", "", "", "36.5"}, "TA: 120/80  Temp: 36.5"},
        {{"120", "", "72"}, "  FC: 72"},
        {{"", "80", "", "", "", "", "", "", "", "", "0.85"}, "  ICC:  0.85"},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
         "TA: 1/2  FC: 3  FR: 4  Temp: 5  Peso: 6  Talla: 7  IMC: 8  Cintura: 9  Cadera: 10  ICC:  11"},
        {{" ", " "}, "TA:  / "},
    };
    for (const auto& item : adult)
        EXPECT_EQ(VitalSignsLine::adult(adultSigns(item.fields)), QString::fromUtf8(item.line)) << item.line;

    // Only the Peso label has no leading spaces, so a line without Peso starts with two blanks, as
    // the T.A row shows.
    const struct {
        QStringList fields; // Peso, Talla, Temp, F.C, F.R, P.C, P.T, P.A, T.A
        const char* line;
    } paediatric[] = {
        {{}, ""},
        {{"", "", "", "", "", "", "", "", "90/60"}, "  T.A: 90/60"},
        {{"12.5", "", "36.8"}, "Peso: 12.5  Temp: 36.8"},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9"},
         "Peso: 1  Talla: 2  Temp: 3  F.C: 4  F.R: 5  P.C: 6  P.T: 7  P.A: 8  T.A: 9"},
        {{" "}, "Peso:  "},
    };
    for (const auto& item : paediatric)
        EXPECT_EQ(VitalSignsLine::paediatric(paediatricSigns(item.fields)), QString::fromUtf8(item.line)) << item.line;
}

TEST(PatientLinesTest, ThePregnancyLineIsLeftOutForMenOnly)
{
    const PatientLines::Pregnancy dating{QStringLiteral("1/2/2026"), QStringLiteral("6 semanas y 2 días"),
                                         QStringLiteral("8 nov 2026"), QStringLiteral("Primer Trimestre")};
    const QString full = QStringLiteral("Embarazo. FUR: 1/2/2026 Edad de Gestación: 6 semanas y 2 días Fecha probable "
                                        "de Parto: 8 nov 2026 Trimestre: Primer Trimestre");
    EXPECT_EQ(PatientLines::pregnancyLine(QStringLiteral("Femenino"), dating), full);
    // An unknown sex still gets the line; of the values tried here only Masculino leaves it out.
    EXPECT_EQ(PatientLines::pregnancyLine(QString(), dating), full);
    EXPECT_EQ(PatientLines::pregnancyLine(QStringLiteral("Masculino"), dating), std::nullopt);
    // Empty dating values do not remove the line: its labels stay, unlike the pieces of the vital
    // signs line.
    EXPECT_EQ(PatientLines::pregnancyLine(QStringLiteral("Femenino"), {}),
              QStringLiteral("Embarazo. FUR:  Edad de Gestación:  Fecha probable de Parto:  Trimestre: "));
}

// The heading, right before the first diagnosis given, which carries it; the others each read on
// from the one above, as far under its end as the empty lines between them; nothing without one.
TEST(DiagnosesBlockTest, TheHeadingGoesWithTheFirstDiagnosisAndTheOthersReadOn)
{
    // The same four figures that a logo of 1000 × 250 gives on a Letter page in LogoFitTest.
    const LogoFit fit{512, 128, 50, 20};
    // One expected row. The heading is not free and the diagnoses are; gap is set only for a
    // diagnosis that reads on from another one above it.
    struct Row {
        QString text;
        double top;
        bool free;
        std::optional<double> gap;
    };
    const QString heading = QStringLiteral("Diagnósticos:");
    // The heading is at 600 and the diagnosis with index i at 615 + 10 × i, empty ones counted.
    // Colitis at index 2 is therefore at 635 even when nothing stands above it. After Cefalea with
    // one empty line between them its gap is 10, and Anemia right after it has gap 0.
    const struct {
        QStringList diagnoses;
        std::vector<Row> rows;
    } cases[] = {
        {{}, {}},
        {{QString(), QString(), QString(), QString(), QString()}, {}},
        {{QString(), QString(), QStringLiteral("Colitis")},
         {{heading, 600, false, std::nullopt}, {QStringLiteral("Colitis"), 635, true, std::nullopt}}},
        {{QStringLiteral(" ")}, {{heading, 600, false, std::nullopt}, {QStringLiteral(" "), 615, true, std::nullopt}}},
        {{QStringLiteral("Cefalea"), QString(), QStringLiteral("Colitis"), QStringLiteral("Anemia")},
         {{heading, 600, false, std::nullopt},
          {QStringLiteral("Cefalea"), 615, true, std::nullopt},
          {QStringLiteral("Colitis"), 635, true, 10},
          {QStringLiteral("Anemia"), 645, true, 0}}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.diagnoses.join(QLatin1Char('|')).toStdString());
        const QList<LayoutItem> rows = DiagnosesBlock::items(fit, 600, item.diagnoses);
        // The loop below uses one index for both lists, so a different number of rows has to end
        // the test here.
        ASSERT_EQ(rows.size(), qsizetype(item.rows.size()));
        for (qsizetype row = 0; row < rows.size(); ++row) {
            EXPECT_EQ(rows[row].text, item.rows[row].text);
            EXPECT_EQ(rows[row].box.y, item.rows[row].top);
            EXPECT_EQ(rows[row].free, item.rows[row].free);
            // No gap and a gap of 0 are different results: the first diagnosis has none, while one
            // directly under another has 0.
            EXPECT_EQ(rows[row].readsOnGap, item.rows[row].gap);
        }
    }
}

TEST(PatientLinesTest, NamesAndIdentificationKeepEveryBlank)
{
    EXPECT_EQ(PatientLines::name(QStringLiteral("Pérez López"), QStringLiteral("Ana")), QStringLiteral("Pérez López Ana"));
    // The blank between surname and first name stays even when both are empty.
    EXPECT_EQ(PatientLines::name({}, {}), QStringLiteral(" "));
    // The blank that ends the age is not trimmed: it adds to the five of the fixed text, so six
    // stand before SEXO.
    EXPECT_EQ(PatientLines::identificationLine(QStringLiteral("34 años "), QStringLiteral("Femenino"),
                                              QStringLiteral("Calle 1"), QStringLiteral("555")),
              QStringLiteral("EDAD :34 años      SEXO: Femenino     DOMICILIO: Calle 1    TELÉFONOS: 555"));
    EXPECT_EQ(PatientLines::identificationLine({}, {}, {}, {}),
              QStringLiteral("EDAD :     SEXO:      DOMICILIO:     TELÉFONOS: "));
}

TEST(LetterheadTest, TheContactLineKeepsItsLabelsForEmptyFields)
{
    Letterhead letterhead;
    // Two blanks follow the first label and one precedes the bar, so an empty telephone leaves
    // three in a row.
    EXPECT_EQ(letterhead.contactLine(), QStringLiteral("Teléfonos:   | E-mail:  | Horarios:  | Sitio Web: "));
    letterhead.practice.telefonos = QStringLiteral("555 1234");
    letterhead.practice.web = QStringLiteral("sanvora.example");
    EXPECT_EQ(letterhead.contactLine(),
              QStringLiteral("Teléfonos:  555 1234 | E-mail:  | Horarios:  | Sitio Web: sanvora.example"));
}

} // namespace
