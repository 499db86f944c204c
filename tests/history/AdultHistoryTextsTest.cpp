#include "HistoryPrintTest.h"

#include <QRegularExpression>

namespace {

// The gynaecology, general-medicine and psychology histories printed with long typed areas, a
// long name and the fields that print only when typed.
class AdultHistoryTextsTest : public HistoryPrintTest {
protected:
    struct Field {
        const char* control;
        const char* tag; // each line of the field is the tag and its number
        int lines;
    };

    PdfReadBack printWith(int specialty, const std::vector<Field>& fields)
    {
        removePrintouts();
        openPatient(specialty);
        for (const Field& field : fields) {
            QStringList lines;
            for (int line = 1; line <= field.lines; ++line)
                lines << numbered(field.tag, line);
            type(QLatin1String(field.control), lines.join(QLatin1Char('\n')));
        }
        pressPrint();
        return PdfReadBack(printedFile(QStringLiteral("HC0001.pdf")));
    }

    static QString numbered(const char* tag, int line)
    {
        return QStringLiteral("%1%2").arg(QLatin1String(tag)).arg(line, 2, 10, QLatin1Char('0'));
    }

    // Every word of the document, page after page, each page read row by row.
    static QStringList allWords(const PdfReadBack& pdf)
    {
        QStringList words;
        for (int page = 0; page < pdf.pageCount(); ++page)
            words += pdf.wordsInRows(page);
        return words;
    }
};

// Each area far longer than its box: every line prints once and in order, the four items of a
// column each whole, the signature caption after the last of their lines, and every further page
// names the patient.
TEST_F(AdultHistoryTextsTest, LongAreasPrintEveryLineOnceAboveTheSignatureAndContinueOnFurtherPages)
{
    const struct {
        int specialty;
        std::vector<Field> fields;
    } layouts[] = {
        {1, {{"hc_eruptivos", "eru", 24}, {"hc_alergicos", "ale", 3}, {"hc_tumorales", "tum", 24},
             {"hc_ritmo", "rit", 20}, {"hc_cesareas", "ces", 20}, {"hc_gotros", "col", 40},
             {"hc_piel", "pie", 30}, {"hc_musculo", "mus", 5}}},
        {4, {{"hc_eruptivos", "eru", 24}, {"hc_alergicos", "ale", 3}, {"hc_piel", "pie", 40}, {"hc_musculo", "mus", 3}}},
        {5, {{"hc_quirurgicos", "qui", 24}, {"hc_alergicos", "ale", 3}, {"hc_resp", "res", 40}}},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.specialty);
        const PdfReadBack pdf = printWith(layout.specialty, layout.fields);
        ASSERT_TRUE(pdf.isValid());
        const QStringList words = allWords(pdf);
        for (const Field& field : layout.fields) {
            SCOPED_TRACE(field.control);
            QStringList expected;
            for (int line = 1; line <= field.lines; ++line)
                expected << numbered(field.tag, line);
            const QRegularExpression tagged(QStringLiteral("^%1\\d\\d$").arg(QLatin1String(field.tag)));
            EXPECT_EQ(words.filter(tagged), expected);
        }
        EXPECT_EQ(words.count(QStringLiteral("Alérgicos:")), 1);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());

        // The signature closes the first page's texts: it follows the last of their lines.
        int signedPage = -1;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            if (pdf.text(page).contains(QStringLiteral("Nombre y Firma del Médico")))
                signedPage = page;
        }
        ASSERT_GT(signedPage, 0);
        const double signatureTop = pdf.boxOf(signedPage, QStringLiteral("Firma")).top();
        for (int page = signedPage; page < pdf.pageCount(); ++page) {
            for (const PdfReadBack::Word& word : pdf.words(page)) {
                if (word.text.contains(QRegularExpression(QStringLiteral("^[a-z]{3}\\d\\d$")))) {
                    EXPECT_TRUE(page == signedPage && word.box.bottom() < signatureTop)
                        << word.text.toStdString() << " on page " << page + 1;
                }
            }
        }
        ASSERT_GT(pdf.pageCount(), 2);
        for (int page = 1; page < pdf.pageCount(); ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(pdf.rowAt(page, 20), QStringLiteral("Paciente"));
            EXPECT_EQ(pdf.rowAt(page, 30), QStringLiteral("Pérez López Ana"));
        }
        // The systems review's heading stands with its first lines, wherever they went.
        const int systemsPage = [&] {
            for (int page = 0; page < pdf.pageCount(); ++page) {
                if (pdf.text(page).contains(QStringLiteral("Interrogatorio")))
                    return page;
            }
            return -1;
        }();
        ASSERT_GE(systemsPage, 0);
        EXPECT_LT(pdf.boxOf(systemsPage, QStringLiteral("Interrogatorio")).bottom(),
                  pdf.boxOf(systemsPage, QStringLiteral("Piel")).top());
        EXPECT_EQ(words.count(QStringLiteral("Padecimiento")), 1);
    }
}

// A record whose areas keep to their boxes prints on its two pages as it always has.
TEST_F(AdultHistoryTextsTest, AreasThatFitStayOnTheFirstPage)
{
    for (int specialty : {1, 4, 5}) {
        SCOPED_TRACE(specialty);
        const PdfReadBack pdf = printWith(specialty, {{"hc_eruptivos", "eru", 3}, {"hc_piel", "pie", 1}});
        ASSERT_EQ(pdf.pageCount(), 2);
        EXPECT_TRUE(pdf.text(0).contains(QStringLiteral("eru03")));
        EXPECT_TRUE(pdf.text(0).contains(QStringLiteral("pie01")));
    }
}

// The medication history, other antecedents, the partner and the cancer screening print under the
// page's captions when typed, and leave no caption behind when empty.
TEST_F(AdultHistoryTextsTest, OptionalFieldsPrintUnderTheirCaptionsOnlyWhenTyped)
{
    const struct {
        const char* control;
        const char* value;
        const char* printed;
    } fields[] = {
        {"hc_otros", "Alergia a penicilina", "Otros antecedentes: Alergia a penicilina"},
        {"hc_medicamentos", "Metformina 850 mg", "Antecedentes sobre uso de medicamentos: Metformina 850 mg"},
        {"hc_pareja_nombre", "Luis", "Pareja. Nombre: Luis Edad: 41 Ocupación: Chofer Aficiones: Pesca"},
        {"hc_pareja_edad", "41", nullptr},
        {"hc_pareja_ocupacion", "Chofer", nullptr},
        {"hc_pareja_aficiones", "Pesca", nullptr},
        {"hc_pareja_comentarios", "Relación estable", "Comentarios: Relación estable"},
        {"hc_deteccion_oportuna_cancer", "Negativo 2025", "D.O.C. ( Detección Oportuna de Cáncer): Negativo 2025"},
    };
    for (int specialty : {1, 4, 5}) {
        SCOPED_TRACE(specialty);
        QMap<QString, QString> cleared;
        for (const auto& field : fields)
            cleared.insert(QLatin1String(field.control), QString());
        storeValues(cleared);
        const PdfReadBack empty = printWith(specialty, {});
        for (const char* caption : {"Otros antecedentes", "medicamentos", "Pareja.", "Comentarios", "D.O.C."})
            EXPECT_FALSE(empty.text(0).contains(QLatin1String(caption))) << caption;

        removePrintouts();
        openPatient(specialty);
        for (const auto& field : fields)
            type(QLatin1String(field.control), QString::fromUtf8(field.value));
        pressPrint();
        const PdfReadBack pdf(printedFile(QStringLiteral("HC0001.pdf")));
        const QString page = pdf.wordsInRows(0).join(QLatin1Char(' '));
        for (const auto& field : fields) {
            if (!field.printed)
                continue;
            // Cancer screening belongs to the gynaecological block only.
            const bool printed = specialty == 1 || QLatin1String(field.control) != QLatin1String("hc_deteccion_oportuna_cancer");
            EXPECT_EQ(page.contains(QString::fromUtf8(field.printed)), printed) << field.control;
        }
        // The patient's own antecedents after the family history, the medication right after them;
        // the partner under the habits, above the pathological antecedents.
        const qsizetype family = page.indexOf(QStringLiteral("Antecedentes Heredofamiliares."));
        const qsizetype others = page.indexOf(QStringLiteral("Otros antecedentes:"));
        EXPECT_LT(family, others);
        EXPECT_LT(others, page.indexOf(QStringLiteral("Antecedentes sobre uso")));
        double pathologicalTop = 0; // "Personales Patológicos.", below "Personales no Patológicos."
        for (const PdfReadBack::Word& word : pdf.words(0)) {
            if (word.text == QStringLiteral("Patológicos."))
                pathologicalTop = std::max(pathologicalTop, word.box.top());
        }
        EXPECT_LT(pdf.boxOf(0, QStringLiteral("Luis")).bottom(), pathologicalTop);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

// A name of three lines moves the title and everything below it down on the first page, and the
// present illness and what follows it on the second.
TEST_F(AdultHistoryTextsTest, AWrappedNameMovesTheLinesBelowItDown)
{
    const QString surnames = QStringLiteral("Hernández-Montealegre Pérez de la Concepción y Santísima Trinidad "
                                            "Ordóñez Íñiguez Villaseñor Castañeda Bustamante");
    const QString names = QStringLiteral("María Fernanda Guadalupe Esperanza del Carmen Ximena Alejandra Montserrat "
                                         "Valentina Josefina Begoña Ángeles Remedios Inmaculada Milagros Luz");
    execute(QStringLiteral("UPDATE paciente SET paciente_apellidos=?, paciente_nombre=? WHERE paciente_ID=?"),
            {surnames, names, QLatin1String(PatientId)});
    for (int specialty : {1, 4, 5}) {
        SCOPED_TRACE(specialty);
        const PdfReadBack pdf = printWith(specialty, {});
        ASSERT_TRUE(pdf.isValid());
        EXPECT_EQ(pdf.text(0).count(QStringLiteral("Luz")), 1);
        EXPECT_GT(pdf.boxOf(0, QStringLiteral("Luz")).top(), pdf.boxOf(0, QStringLiteral("Hernández-Montealegre")).bottom() + 10);
        EXPECT_LT(pdf.boxOf(0, QStringLiteral("Luz")).bottom(), pdf.boxOf(0, QStringLiteral("Historia")).top());
        const int secondPage = pdf.pageCount() - 1;
        EXPECT_GT(pdf.boxOf(secondPage, QStringLiteral("Padecimiento")).top(),
                  pdf.boxOf(secondPage, QStringLiteral("Luz")).bottom());
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

// Where each of `markers` stands in `words`, each looked for after the one before it: -1 for a
// marker that is missing or stands before the one it should follow.
std::vector<qsizetype> positionsInOrder(const QStringList& words, const QStringList& markers)
{
    std::vector<qsizetype> positions;
    qsizetype from = 0;
    for (const QString& marker : markers) {
        const qsizetype at = words.indexOf(marker, from);
        positions.push_back(at);
        if (at >= 0)
            from = at + 1;
    }
    return positions;
}

// The family history, the other antecedents and the medication history, three lines each, take
// page 1 whole, in their order, and move the blocks below them down; a family history too long for
// page 1 goes on on the next page, where the other antecedents and every block below follow its end.
// Read page after page, the sections stand in the layout's order and each line prints once.
TEST_F(AdultHistoryTextsTest, TheAntecedentsMoveWhatFollowsAndContinueWhereTheyStopped)
{
    const struct {
        int specialty;
        int familyLines;
        int pages;         // the present illness opens the last; 0: three or more
        bool systemsFirst; // the systems review on page 1
    } cases[] = {
        // The gynaecological block fills most of page 1: the systems review starts in the room
        // left under it and goes on on page 2.
        {1, 3, 3, true}, {4, 3, 2, true}, {5, 3, 2, true},
        {4, 70, 0, false}, {1, 70, 0, false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(testing::Message() << item.specialty << " " << item.familyLines);
        const PdfReadBack pdf = printWith(item.specialty, {{"hc_ahf(0)", "familiar", item.familyLines},
                                                           {"hc_otros", "otro", 3},
                                                           {"hc_medicamentos", "medicamento", 3}});
        ASSERT_TRUE(pdf.isValid());
        if (item.pages > 0) {
            EXPECT_EQ(pdf.pageCount(), item.pages);
        } else {
            EXPECT_GE(pdf.pageCount(), 3);
        }
        QStringList lines;
        for (int line = 1; line <= item.familyLines; ++line)
            lines << numbered("familiar", line);
        lines << numbered("otro", 1) << numbered("otro", 2) << numbered("otro", 3);
        lines << numbered("medicamento", 1) << numbered("medicamento", 2) << numbered("medicamento", 3);

        const QStringList words = allWords(pdf);
        EXPECT_EQ(words.filter(QRegularExpression(QStringLiteral("^(familiar|otro|medicamento)\\d\\d$"))), lines);
        QStringList markers{QStringLiteral("Heredofamiliares.")};
        markers << lines.mid(0, item.familyLines) << QStringLiteral("antecedentes:") << lines.mid(item.familyLines, 3)
                << QStringLiteral("medicamentos:") << lines.mid(item.familyLines + 3)
                << QStringLiteral("no") << QStringLiteral("Patológicos.") << QStringLiteral("Patológicos.")
                << QStringLiteral("Interrogatorio")
                << QStringLiteral("Padecimiento");
        const std::vector<qsizetype> positions = positionsInOrder(words, markers);
        for (qsizetype marker = 0; marker < markers.size(); ++marker)
            EXPECT_GE(positions[marker], 0) << "out of order: " << markers[marker].toStdString();

        // Page 1 ends with what stopped there: what follows stands on no page before it.
        const QStringList first = pdf.wordsInRows(0);
        EXPECT_EQ(first.contains(lines.last()), item.familyLines == 3);
        EXPECT_EQ(first.contains(QStringLiteral("Interrogatorio")), item.systemsFirst);
        EXPECT_TRUE(pdf.text(pdf.pageCount() - 1).contains(QStringLiteral("Padecimiento Actual.")));
        for (int page = 1; page < pdf.pageCount(); ++page)
            EXPECT_EQ(pdf.rowAt(page, 30), QStringLiteral("Pérez López Ana")) << "page " << page;
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

} // namespace
