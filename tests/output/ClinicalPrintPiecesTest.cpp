#include "output/Letterhead.h"
#include "output/PatientLines.h"
#include "output/RecordDate.h"
#include "output/VitalSignsLine.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordDateTest, PrintsDayMonthYearOrNothingForADateThatIsNone)
{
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
    const auto line = [](const QString& ta1, const QString& ta2, const QString& fc, const QString& icc) {
        return VitalSignsLine::compose({{QStringLiteral("TA: "), {ta1, ta2}},
                                        {QStringLiteral("  FC: "), {fc}},
                                        {QStringLiteral("  ICC:  "), {icc}}});
    };
    EXPECT_EQ(line({}, {}, {}, {}), QString());
    EXPECT_EQ(line(QStringLiteral("120"), {}, QStringLiteral("72"), {}), QStringLiteral("  FC: 72"));
    EXPECT_EQ(line(QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("72"), QStringLiteral("0.9")),
              QStringLiteral("TA: 120/80  FC: 72  ICC:  0.9"));
    EXPECT_EQ(line({}, QStringLiteral("80"), {}, QStringLiteral(" ")), QStringLiteral("  ICC:   "));
}

TEST(PatientLinesTest, NamesAndIdentificationKeepEveryBlank)
{
    EXPECT_EQ(PatientLines::name(QStringLiteral("Pérez López"), QStringLiteral("Ana")), QStringLiteral("Pérez López Ana"));
    EXPECT_EQ(PatientLines::name({}, {}), QStringLiteral(" "));
    EXPECT_EQ(PatientLines::identificationLine(QStringLiteral("34 años "), QStringLiteral("Femenino"),
                                              QStringLiteral("Calle 1"), QStringLiteral("555")),
              QStringLiteral("EDAD :34 años      SEXO: Femenino     DOMICILIO: Calle 1    TELÉFONOS: 555"));
    EXPECT_EQ(PatientLines::identificationLine({}, {}, {}, {}),
              QStringLiteral("EDAD :     SEXO:      DOMICILIO:     TELÉFONOS: "));
}

TEST(LetterheadTest, TheContactLineKeepsItsLabelsForEmptyFields)
{
    Letterhead letterhead;
    EXPECT_EQ(letterhead.contactLine(), QStringLiteral("Teléfonos:   | E-mail:  | Horarios:  | Sitio Web: "));
    letterhead.practice.telefonos = QStringLiteral("555 1234");
    letterhead.practice.web = QStringLiteral("sanvora.example");
    EXPECT_EQ(letterhead.contactLine(),
              QStringLiteral("Teléfonos:  555 1234 | E-mail:  | Horarios:  | Sitio Web: sanvora.example"));
}

} // namespace
