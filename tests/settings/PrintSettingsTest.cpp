/*
 * Checks how PrintSettings turns the texts of a config row into typed values for printing. Each
 * case names a column, the text stored there, the member that receives it and the value expected.
 * Variants let whole numbers, fractions, flags and texts share one table, and read, same and
 * describe fetch, compare and print whichever type a case holds. The last test covers the copy
 * kept by the panel, which changes only when ObtenerConfig is called.
 */
#include "SignedInTest.h"

#include "mainwindow/Panel.h"
#include "settings/PrintSettings.h"

#include <variant>

namespace {

using Member
    = std::variant<int PrintSettings::*, double PrintSettings::*, bool PrintSettings::*, QString PrintSettings::*>;
using Value = std::variant<int, double, bool, QString>;

struct Case {
    const char* column;
    QVariant stored;
    Member member;
    Value expected;
};

// The visit resolves the member pointer's type, so the result holds the same alternative as the
// member itself.
Value read(const PrintSettings& settings, const Member& member)
{
    return std::visit([&settings](auto pointer) -> Value { return settings.*pointer; }, member);
}

std::string describe(const Value& value)
{
    return std::visit(
        [](const auto& v) -> std::string {
            // std::to_string takes no QString, so this has to be decided at compile time. The
            // quotes make blank texts and outer spaces visible in a failure.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QString>)
                return '"' + v.toStdString() + '"';
            else
                return std::to_string(v);
        },
        value);
}

bool same(const Value& actual, const Value& expected)
{
    // Adding 1.0 to both sides lets qFuzzyCompare work when a value is 0, where it is otherwise
    // unreliable. The type is tested first because std::get throws on another alternative.
    if (const double* wanted = std::get_if<double>(&expected))
        return std::holds_alternative<double>(actual) && qFuzzyCompare(1.0 + std::get<double>(actual), 1.0 + *wanted);
    // Variants are equal only when type and value agree, so an int 1 does not match true.
    return actual == expected;
}

} // namespace

class PrintSettingsTest : public DatabaseTest {
protected:
    void store(const char* column, const QVariant& value)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the value is
        // bound, which keeps NULL and text apart.
        execute(QStringLiteral("UPDATE config SET %1 = ? WHERE ID = 1").arg(QLatin1String(column)), {value});
    }
};

TEST_F(PrintSettingsTest, CentimetresBecomePointsAndTextsStayAsTyped)
{
    // 7 × 28.57 is 199.99 and gives 199, and -1 gives -28 rather than -29. For 1e300 the result is
    // that of 1, so the exponent is not read.
    const Case cases[] = {
        // whole points: × 28.57, truncated toward zero
        {"receta_paciente_left", "2.5", &PrintSettings::Var_receta_paciente_left, 71},
        {"doc_contenido_width", "10", &PrintSettings::Var_doc_contenido_width, 285},
        {"img_foto10_height", "7", &PrintSettings::Var_img_foto10_height, 199},
        {"receta_nota_top", "0.5", &PrintSettings::Var_receta_nota_top, 14},
        {"img_fecha_left", "-1", &PrintSettings::Var_img_fecha_left, -28},
        {"receta_medico_top", "100", &PrintSettings::Var_receta_medico_top, 2857},
        {"doc_tl_top", " 3.5 ", &PrintSettings::Var_doc_tl_top, 99},
        // the two that keep their fraction
        {"doc_paciente_left", "2.5", &PrintSettings::Var_doc_paciente_left, 71.425},
        {"receta_tx_width", "10", &PrintSettings::Var_receta_tx_width, 285.7},
        // font sizes as typed
        {"img_documento_font", "10.5", &PrintSettings::Var_img_documento_font, 10.5},
        // flags and texts
        {"receta_medico_mostrar", "Si", &PrintSettings::Var_receta_medico_mostrar, true},
        {"doc_paciente_mostrar", "No", &PrintSettings::Var_doc_paciente_mostrar, false},
        {"doc_etiqueta", "  Dx:  ", &PrintSettings::Var_doc_etiqueta, QStringLiteral("  Dx:  ")},
        {"receta_pdf2_nombe", "receta.pdf", &PrintSettings::Var_receta_pdf2_nombe, QStringLiteral("receta.pdf")},
        // a decimal comma is a decimal point, and a unit after the number is no part of it
        {"receta_dx_left", "2,5", &PrintSettings::Var_receta_dx_left, 71},
        {"receta_dx_top", "2.5cm", &PrintSettings::Var_receta_dx_top, 71},
        {"receta_med_left", "1e300", &PrintSettings::Var_receta_med_left, 28},
        // what is no number reads as 0, never as a wild position
        {"img_foto3_left", "", &PrintSettings::Var_img_foto3_left, 0},
        {"img_foto4_left", QVariant(), &PrintSettings::Var_img_foto4_left, 0},
        {"receta_med_top", "nan", &PrintSettings::Var_receta_med_top, 0},
        {"receta_tx_font", "inf", &PrintSettings::Var_receta_tx_font, 0.0},
        {"img_etiquetas", QVariant(), &PrintSettings::Var_img_etiquetas, QString()},
    };
    // Every case has a column of its own, so all are stored first and a single load serves them
    // all.
    for (const Case& c : cases)
        store(c.column, c.stored);

    PrintSettings settings;
    settings.load(database(), QStringLiteral("1"));

    for (const Case& c : cases) {
        const Value actual = read(settings, c.member);
        EXPECT_TRUE(same(actual, c.expected))
            << c.column << ": " << describe(actual) << " instead of " << describe(c.expected);
    }
}

TEST_F(PrintSettingsTest, ARowThatCannotBeReadLeavesTheLastLoad)
{
    store("receta_paciente_left", "2.5");
    PrintSettings settings;
    settings.load(database(), QStringLiteral("1"));
    // A fresh read would give 142, so finding 71 below proves that the earlier values were kept.
    store("receta_paciente_left", "5");

    settings.load(database(), QStringLiteral("9")); // no such row
    EXPECT_EQ(settings.Var_receta_paciente_left, 71);

    // With the table renamed the query itself fails, unlike the load above, which merely finds no
    // row.
    execute(QStringLiteral("ALTER TABLE config RENAME TO config_aside"));
    settings.load(database(), QStringLiteral("1")); // the query fails
    EXPECT_EQ(settings.Var_receta_paciente_left, 71);
}

class ObtenerConfigTest : public SignedInTest { };

TEST_F(ObtenerConfigTest, TheWindowTakesSettingsSavedSinceItOpened)
{
    EXPECT_EQ(panel().printSettings().Var_img_titulo_top, 0); // a new database has none saved
    execute(QStringLiteral("UPDATE config SET img_titulo_top = '4' WHERE ID = 1"));
    // The panel works from values it has already loaded, so a change in the table does not show
    // yet.
    EXPECT_EQ(panel().printSettings().Var_img_titulo_top, 0);

    panel().ObtenerConfig(QStringLiteral("1"));
    // 4 × 28.57 is 114.28, cut to 114.
    EXPECT_EQ(panel().printSettings().Var_img_titulo_top, 114);
}
