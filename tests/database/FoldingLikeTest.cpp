/*
 * Runs one table of texts and patterns through two connections to the same database file: the
 * fixture's own, and a ReadConnection opened with the same key. Each case must give the expected
 * answer on both, so folding set up on only one of them fails here. The closing checks use the
 * fixture's database alone.
 */
#include "DatabaseTest.h"

#include "database/ReadConnection.h"

// LIKE on the application's connections compares without regard to case or accents, on both
// sides, and keeps the engine's wildcards and escape.
TEST_F(DatabaseTest, LikeFoldsCaseAndAccentsOnEveryConnection)
{
    struct Case {
        QString text;
        QString pattern;
        bool matches;
    };
    // In C++ source "50\\%%" is the pattern 50\%%, a literal percent sign and then a wildcard, so
    // "500 dosis" fails at its third character. The last two rows make the matcher go back and
    // retry earlier wildcards.
    const Case cases[] = {
        {"García", "garcia%", true},
        {"Garcia", "%GARCÍA", true},
        {"ÁLVAREZ", "álvarez", true},
        {"Inés", "%ines%", true},
        {"Migraña crónica", "%MIGRANA%", true},
        {"Pingüino", "pinguino", true},
        {"Ácido fólico", "acido f%", true},
        {"acido", "Ácido", true},
        {QStringLiteral("Jose\u0301"), "josé", true}, // the accent written as a mark of its own
        {"José", QStringLiteral("JOSE\u0301"), true},
        {"Ordóñez", "ordo_ez", true},
        {"Ordóñez", "ord%z", true},
        {"Ordóñez", "ordo", false},
        {"Ordóñez", "%ordonez_", false},
        {"Luis", "luisa", false},
        {"", "%", true},
        {"", "_", false},
        {"50% dosis", "50\\%%", true},
        {"500 dosis", "50\\%%", false},
        {"a_b", "A\\_%", true},
        {"axb", "a\\_%", false},
        {"c\\d", "c\\\\%", true},
        {"abc", "abc\\", false},
        {"aaaaaaaaab", "%a%a%a%ab", true},
        {"aaaaaaaaaa", "%a%a%a%ab", false},
    };
    QString failure;
    const std::unique_ptr<ReadConnection> readConnection =
        ReadConnection::open(database().FilePath(), testKey(), &failure);
    // Stops the test here, since the loop dereferences the pointer.
    ASSERT_TRUE(readConnection) << failure.toStdString();
    const QString sql = QStringLiteral("SELECT ?1 LIKE ?2 ESCAPE '\\' AS value");
    for (const Case& c : cases) {
        const std::string name = (c.text + QStringLiteral(" LIKE ") + c.pattern).toStdString();
        EXPECT_EQ(scalar(sql, {c.text, c.pattern}), c.matches ? QStringLiteral("1") : QStringLiteral("0")) << name;
        const QueryRows rows = readConnection->read(sql, {c.text, c.pattern});
        ASSERT_TRUE(rows.read()) << rows.errorMessage.toStdString();
        EXPECT_EQ(rows.rows, (QList<QStringList>{{c.matches ? QStringLiteral("1") : QStringLiteral("0")}})) << name;
    }
    // SQLite calls LIKE without ESCAPE as a two-argument function, separate from the
    // three-argument one used above; its built-in version folds ASCII only.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 'ÁB' LIKE 'ab' AS value")), QStringLiteral("1")) << "without ESCAPE";
    // A NULL operand must give NULL, not 0; coalesce turns it into visible text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT coalesce(NULL LIKE 'a', 'null') AS value")), QStringLiteral("null"));
    // An escape longer than one character must fail the statement.
    EXPECT_FALSE(database().SQLSelect(QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE 'xy'")).has_value());
}
