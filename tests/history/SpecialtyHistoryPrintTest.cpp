#include "HistoryPrintTest.h"

#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace {

// A field's own words: a tag of four letters and a two-digit number, "inmu01" … "inmu40".
QStringList numbered(const QString& tag, int count)
{
    QStringList words;
    for (int number = 1; number <= count; ++number)
        words << QStringLiteral("%1%2").arg(tag).arg(number, 2, 10, QLatin1Char('0'));
    return words;
}

// Where a word stands in the printout.
struct Placed {
    int page = -1;
    QRectF box;
};

class SpecialtyHistoryPrintTest : public HistoryPrintTest {
protected:
    // Types each text into its control by name, presses print and reads the file back.
    PdfReadBack printTyped(int specialty, const QString& file, const QMap<QString, QString>& typed)
    {
        removePrintouts();
        openPatient(specialty);
        for (auto it = typed.begin(); it != typed.end(); ++it)
            type(it.key(), it.value());
        pressPrint();
        return PdfReadBack(printedFile(file));
    }

    // The words of a tag in reading order (page by page, each page's lines from the top, each line
    // from the left), with where each stands.
    static QList<std::pair<QString, Placed>> tagged(const PdfReadBack& pdf, const QString& tag)
    {
        const QRegularExpression own(QStringLiteral("^%1\\d\\d$").arg(tag));
        QList<std::pair<QString, Placed>> found;
        for (const PdfReadBack::PlacedWord& placed : pdf.wordsInReadingOrder()) {
            if (own.match(placed.word.text).hasMatch())
                found.append({placed.word.text, {placed.page, placed.word.box}});
        }
        return found;
    }

    // Every word of every tag printed once and in order; nothing printed over anything else;
    // nothing typed on page one reaches the footer rule; every further page names the patient.
    static void expectWholeAndApart(const PdfReadBack& pdf, const QMap<QString, int>& tags)
    {
        ASSERT_TRUE(pdf.isValid());
        for (auto it = tags.begin(); it != tags.end(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            QStringList read;
            for (const auto& [word, placed] : tagged(pdf, it.key())) {
                read << word;
                if (placed.page == 0) {
                    EXPECT_LE(placed.box.bottom(), 728) << word.toStdString();
                }
            }
            EXPECT_EQ(read, numbered(it.key(), it.value()));
        }
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        for (int page = 1; page < pdf.pageCount(); ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(pdf.rowAt(page, 20), QStringLiteral("Paciente"));
            EXPECT_EQ(pdf.rowAt(page, 30), QStringLiteral("Pérez López Ana"));
        }
    }

    // Where a tag's first and last words stand; nowhere, reported, when none was printed.
    static Placed startOf(const PdfReadBack& pdf, const QString& tag)
    {
        const auto found = tagged(pdf, tag);
        if (found.isEmpty())
            ADD_FAILURE() << "not printed: " << tag.toStdString();
        return found.isEmpty() ? Placed{} : found.first().second;
    }
    static Placed endOf(const PdfReadBack& pdf, const QString& tag)
    {
        const auto found = tagged(pdf, tag);
        return found.isEmpty() ? Placed{} : found.last().second;
    }

    // The page and place of a word that stands once in the printout.
    static Placed placeOf(const PdfReadBack& pdf, const QString& word)
    {
        for (int page = 0; page < pdf.pageCount(); ++page) {
            const QRectF box = pdf.boxOf(page, word);
            if (!box.isEmpty())
                return {page, box};
        }
        ADD_FAILURE() << "not printed: " << word.toStdString();
        return {};
    }
};

// The paediatric history's typed areas and fields, each with its tag; the areas take lines, the
// one-line fields words.
const struct {
    const char* control;
    const char* tag;
    bool area;
} PaediatricTyped[] = {
    {"hcp_edndocrinos", "here", true},         {"hcp_productogesta", "gest", false},
    {"hcp_duracionembarazo", "dura", false},   {"hcp_apgar", "apga", false},
    {"hcp_inmunizaciones", "inmu", true},      {"hcp_qquirurgicos", "quir", true},
    {"hcp_transfusionales", "tran", true},     {"hcp_traumaticos", "trau", true},
    {"hcp_apnp_lactancia", "lact", false},     {"hcp_hospitalizacion", "hosp", false},
    {"hcp_exantematicas", "exan", false},      {"hcp_desarrollopsico_motor5", "cami", false},
    {"hcp_pielanexos", "piel", false},         {"hcp_nervioso", "nerv", false},
};

// Long areas and fields move what stands below them, continue on pages of their own before the
// second page, and lose nothing: the labels that follow a long text follow its end.
TEST_F(SpecialtyHistoryPrintTest, PaediatricTypedAreasMoveWhatFollowsAndContinueWhole)
{
    const struct {
        const char* name;
        int lines;                 // of each typed field, 0 for none
        const char* onlyControl;   // only this one typed, else all of them
        bool continues;            // page one cannot hold it all
    } cases[] = {
        {"every field 40 lines", 40, nullptr, true},
        {"one long immunisation box", 40, "hcp_inmunizaciones", true},
        {"a pre-perinatal line of many words", 60, "hcp_productogesta", false},
        {"a systems field that wraps", 25, "hcp_pielanexos", false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        QMap<QString, QString> typed;
        QMap<QString, int> tags;
        for (const auto& field : PaediatricTyped) {
            if (item.onlyControl && qstrcmp(item.onlyControl, field.control) != 0) {
                typed[QLatin1String(field.control)] = QString();
                continue;
            }
            const QStringList words = numbered(QLatin1String(field.tag), item.lines);
            typed[QLatin1String(field.control)] = words.join(field.area ? QLatin1Char('\n') : QLatin1Char(' '));
            tags[QLatin1String(field.tag)] = item.lines;
        }
        const PdfReadBack pdf = printTyped(3, QStringLiteral("HC0003.pdf"), typed);
        expectWholeAndApart(pdf, tags);

        // Page two's body begins a page of its own after everything of page one, at its place.
        const Placed foods = placeOf(pdf, QStringLiteral("alimentos."));
        EXPECT_EQ(foods.page, pdf.pageCount() - 1);
        EXPECT_NEAR(foods.box.top(), 50, 2);
        EXPECT_EQ(pdf.pageCount() > 2, item.continues);
        for (auto it = tags.begin(); it != tags.end(); ++it)
            EXPECT_LT(endOf(pdf, it.key()).page, foods.page);

        // Each label once, below the end of every typed text above it.
        const auto below = [&](const QString& label, const QStringList& above) {
            const Placed at = placeOf(pdf, label);
            for (const QString& tag : above) {
                if (!tags.contains(tag))
                    continue;
                const Placed end = endOf(pdf, tag);
                EXPECT_TRUE(end.page < at.page || (end.page == at.page && end.box.bottom() <= at.box.top()))
                    << label.toStdString() << " over " << tag.toStdString();
            }
        };
        below(QStringLiteral("perinatales."), {QStringLiteral("here")});
        below(QStringLiteral("Tansfusionales:"), {QStringLiteral("inmu"), QStringLiteral("gest")});
        below(QStringLiteral("Traumaticos:"), {QStringLiteral("quir")});
        below(QStringLiteral("Lactancia"), {QStringLiteral("tran"), QStringLiteral("trau")});
        below(QStringLiteral("Hospitalización"), {QStringLiteral("lact")});
        below(QStringLiteral("psico-motor"), {QStringLiteral("hosp"), QStringLiteral("exan")});
        below(QStringLiteral("Neuropsiquiátrico:"), {QStringLiteral("piel"), QStringLiteral("cami")});
        below(QStringLiteral("Nervioso:"), {QStringLiteral("piel")});
        for (const char* label : {"Lactancia", "Hospitalización", "Exantemáticas:", "Nervioso:", "Interrogatorio"})
            EXPECT_EQ(pdf.allText().count(QString::fromUtf8(label)), 1) << label;
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// A record whose texts keep to their boxes prints every row where the layout puts it.
TEST_F(SpecialtyHistoryPrintTest, APaediatricRecordThatFitsKeepsEveryRowInPlace)
{
    const QString threeLines = QStringLiteral("uno\ndos\ntres");
    for (const QString& typed : {QString(), threeLines}) {
        SCOPED_TRACE(typed.toStdString());
        QMap<QString, QString> texts;
        for (const char* area : {"hcp_edndocrinos", "hcp_inmunizaciones", "hcp_qquirurgicos", "hcp_transfusionales",
                                 "hcp_traumaticos"})
            texts[QLatin1String(area)] = typed;
        const PdfReadBack pdf = printTyped(3, QStringLiteral("HC0003.pdf"), texts);
        ASSERT_EQ(pdf.pageCount(), 2);
        const struct {
            double y;
            const char* row;
        } rows[] = {
            {165, "HISTORIA CLÍNICA PEDRÍATICA"},
            {190, "Antecedentes Heredofamiliares."},
            {275, "Antecedentes pre perinatales."},
            // Each perinatal value once: the line that repeated them stays blank.
            {325.5, "Nacimiento: Complicaciones:"},
            {335.5, ""},
            {350.5, "Antecedentes personales patológicos y no patológicos."},
            {430, "Lactancia (Maternal, cuanto tiempo):"},
            {450, "Inicio de aprobación (Edad y tipo de alimento utilizado):"},
            {470, "Alimentación actual y consistencia del alimento:"},
            {490, "Hospitalización (Tiempo y monto): Exantemáticas:"},
            {515.5, "Desarrollo psico-motor (edades)."},
            {545.5, "Gatea: Corre: Control esfínteres:"},
            {565.5, "Interrogatorio y explicación por Aparatos y Sistemas:"},
            {580.5, "Piel y anexos: Digestivo:"},
            {655.5, "Respiratorio: Músculo esquelético:"},
            {680.5, "Nervioso:"},
            {710, "Nombre y Firma del Médico"},
            {365.5, typed.isEmpty() ? "Inmunizaciones: Quirúrgicos:" : "Inmunizaciones: uno Quirúrgicos: uno"},
            {400.5, typed.isEmpty() ? "Tansfusionales: Traumaticos:" : "Tansfusionales: uno Traumaticos: uno"},
        };
        for (const auto& row : rows)
            EXPECT_EQ(pdf.rowAt(0, row.y), QString::fromUtf8(row.row)) << row.y;
        EXPECT_EQ(pdf.textIn(0, QRectF(20, 209.5, 570, 40)), typed.isEmpty() ? QString() : QStringLiteral("uno dos tres"));
    }
}

// A head line that wraps moves the lines below it down: the long name over the father's line,
// the father's long name over the mother's.
TEST_F(SpecialtyHistoryPrintTest, APaediatricHeadLineThatWrapsMovesTheLinesBelow)
{
    const QString longName = QStringLiteral("Hernández-Montealegre Ordóñez Íñiguez ").repeated(5).trimmed();
    for (const char* column : {"paciente_apellidos", "hcp_papa"}) {
        SCOPED_TRACE(column);
        execute(QStringLiteral("UPDATE paciente SET paciente_apellidos='Pérez López', hcp_papa='', %1=? WHERE paciente_ID=?")
                    .arg(QLatin1String(column)),
                {longName, QLatin1String(PatientId)});
        const PdfReadBack pdf = printTyped(3, QStringLiteral("HC0003.pdf"), {});
        ASSERT_TRUE(pdf.isValid());
        const QStringList overlapping = pdf.overlappingWords();
        EXPECT_EQ(overlapping.filter(QRegularExpression(QStringLiteral("^page 1:"))), QStringList());
        // The long name's last word ends above the next line, which ends above the title.
        double nameBottom = 0;
        for (const PdfReadBack::Word& word : pdf.words(0)) {
            if (word.text == QStringLiteral("Íñiguez") && word.box.top() < 200)
                nameBottom = std::max(nameBottom, word.box.bottom());
        }
        EXPECT_GT(nameBottom, 130); // it wrapped
        double nextTop = 1000;
        for (const PdfReadBack::Word& word : pdf.words(0)) {
            if (word.text == QLatin1String("Domicilio:")) {
                EXPECT_GT(word.box.top(), nameBottom);
            }
            if (word.text == QLatin1String("mama:"))
                nextTop = std::min(nextTop, word.box.top());
        }
        EXPECT_GT(nextTop, nameBottom);
        EXPECT_GT(pdf.boxOf(0, QStringLiteral("PEDRÍATICA")).top(), pdf.boxOf(0, QStringLiteral("Domicilio:")).bottom());
        EXPECT_EQ(pdf.text(0).count(QStringLiteral("Hernández-Montealegre")), 5);
    }
}

// The tag of one eye's text of the section at `index`: "ojda" for the right eye of the first.
QString eyeTag(char eye, int index)
{
    QString tag = QStringLiteral("oj");
    tag += QLatin1Char(eye);
    tag += QLatin1Char(char('a' + index));
    return tag;
}

// On every page, a bilateral section's heading stands above the first lines of both eyes' texts,
// side by side, however far either eye's text above it ran.
TEST_F(SpecialtyHistoryPrintTest, AnOphthalmologySectionHeadingStandsAboveBothEyes)
{
    const struct {
        const char* heading; // the heading's last word
        const char* rightEye;
        const char* leftEye;
        int rightLines;
        int leftLines;
    } sections[] = {
        {"oculares.", "hc_ofta_anexos", "hc_ofta_anexos1", 14, 6},
        {"orbitario.", "hc_ofta_orbi", "hc_ofta_orbi1", 3, 3},
        {"palpebral.", "hc_ofta_palpebral", "hc_ofta_palpebral1", 5, 45},
        {"lagrimal.", "hc_ofta_pelicula", "hc_ofta_pelicula1", 2, 8},
        {"anterior.", "hc_ofta_sa", "hc_ofta_sa1", 30, 1},
        {"posterior.", "hc_ofta_sp", "hc_ofta_sp1", 1, 1},
        {"Oculares.", "hc_ofta_mo", "hc_ofta_mo1", 4, 0},
    };
    QMap<QString, QString> typed;
    QMap<QString, int> tags;
    for (int index = 0; index < int(std::size(sections)); ++index) {
        const auto& section = sections[index];
        for (const auto& [control, lines, eye] : {std::tuple{section.rightEye, section.rightLines, 'd'},
                                                  std::tuple{section.leftEye, section.leftLines, 'i'}}) {
            const QString tag = eyeTag(eye, index);
            typed[QLatin1String(control)] = numbered(tag, lines).join(QLatin1Char('\n'));
            if (lines > 0)
                tags[tag] = lines;
        }
    }
    typed[QStringLiteral("hc_ef")] = numbered(QStringLiteral("expl"), 12).join(QLatin1Char('\n'));
    tags[QStringLiteral("expl")] = 12;
    const PdfReadBack pdf = printTyped(2, QStringLiteral("HC0002.pdf"), typed);
    expectWholeAndApart(pdf, tags);

    for (int index = 0; index < int(std::size(sections)); ++index) {
        const auto& section = sections[index];
        SCOPED_TRACE(section.heading);
        const Placed heading = placeOf(pdf, QLatin1String(section.heading));
        for (const char eye : {'d', 'i'}) {
            const QString tag = eyeTag(eye, index);
            if (!tags.contains(tag))
                continue;
            const Placed first = startOf(pdf, tag);
            EXPECT_EQ(first.page, heading.page) << eye;
            // Ten points below it, as the layout puts a section's texts.
            EXPECT_NEAR(first.box.top(), heading.box.top() + 10, 0.5) << eye;
        }
    }
    // The general examination follows the end of every section.
    const Placed examination = placeOf(pdf, QStringLiteral("expl01"));
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        const Placed end = endOf(pdf, it.key());
        if (it.key().startsWith(QStringLiteral("oj"))) {
            EXPECT_TRUE(examination.page > end.page || examination.box.top() > end.box.bottom())
                << it.key().toStdString();
        }
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// The fields of the ophthalmology history's first page from the examination text down, each with
// its tag; the areas take lines, the one-line fields words.
const struct {
    const char* control;
    const char* tag;
    bool area;
} OphthalmologyPageOne[] = {
    {"hc_ofta_exp", "expo", true},          {"hc_ofta_av1", "avod", false},
    {"hc_ofta_avcc1", "ccod", false},       {"hc_ofta_refraccion1", "rfod", false},
    {"hc_ofta_av2", "avoi", false},         {"hc_ofta_avcc2", "ccoi", false},
    {"hc_ofta_refraccion2", "rfoi", false}, {"hc_ofta_acomodacion", "acom", false},
    {"hc_ofta_fotomotor", "foto", false},   {"hc_ofta_anexos", "anod", true},
    {"hc_ofta_anexos1", "anoi", true},      {"hc_ofta_orbi", "orod", true},
    {"hc_ofta_orbi1", "oroi", true},
};

// Below the examination text, whatever it follows begins after its end: a long examination takes
// the rows below it along to the page where it ends, a value that wraps moves the rows below it,
// the texts of a row start on one line under their heading, and page two follows it all.
TEST_F(SpecialtyHistoryPrintTest, OphthalmologyRowsFollowTheEndOfWhatStandsAboveThem)
{
    const struct {
        const char* name;
        const char* control; // the one field typed long
        int words;           // of the long field; the others get one each
    } cases[] = {
        {"an examination longer than the page", "hc_ofta_exp", 45},
        {"an examination that reaches the acuity's place", "hc_ofta_exp", 12},
        {"a wrapped acuity", "hc_ofta_avcc1", 60},
        {"ocular annexes longer than the page", "hc_ofta_anexos1", 20},
    };
    // Each field's words begin after the end of every field named with it.
    const struct {
        const char* tag;
        const char* after[3];
    } order[] = {
        {"avod", {"expo"}}, {"ccod", {"expo"}}, {"rfod", {"expo"}},
        {"avoi", {"avod", "ccod", "rfod"}}, {"ccoi", {"avod", "ccod", "rfod"}}, {"rfoi", {"avod", "ccod", "rfod"}},
        {"acom", {"avoi", "ccoi", "rfoi"}}, {"foto", {"avoi", "ccoi", "rfoi"}},
        {"anod", {"acom", "foto"}}, {"anoi", {"acom", "foto"}},
        {"orod", {"anod", "anoi"}}, {"oroi", {"anod", "anoi"}},
    };
    // The rows whose texts start on one line, ten points under their heading's last word.
    const struct {
        const char* heading;
        const char* texts[3];
    } rows[] = {
        {"Av.", {"avod", "ccod", "rfod"}},
        {"pupilares.", {"acom", "foto"}},
        {"oculares.", {"anod", "anoi"}},
        {"orbitario.", {"orod", "oroi"}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        QMap<QString, QString> typed;
        QMap<QString, int> tags;
        for (const auto& field : OphthalmologyPageOne) {
            const int words = qstrcmp(field.control, item.control) == 0 ? item.words : 1;
            typed[QLatin1String(field.control)] =
                numbered(QLatin1String(field.tag), words).join(field.area ? QLatin1Char('\n') : QLatin1Char(' '));
            tags[QLatin1String(field.tag)] = words;
        }
        const PdfReadBack pdf = printTyped(2, QStringLiteral("HC0002.pdf"), typed);
        expectWholeAndApart(pdf, tags);

        for (const auto& field : order) {
            const Placed start = startOf(pdf, QLatin1String(field.tag));
            for (const char* above : field.after) {
                if (!above)
                    continue;
                const Placed end = endOf(pdf, QLatin1String(above));
                EXPECT_TRUE(end.page < start.page || (end.page == start.page && end.box.bottom() <= start.box.top() + 0.5))
                    << field.tag << " begins on page " << start.page + 1 << " before " << above << " ends on page "
                    << end.page + 1;
            }
        }
        for (const auto& row : rows) {
            SCOPED_TRACE(row.heading);
            const Placed heading = placeOf(pdf, QLatin1String(row.heading));
            for (const char* tag : row.texts) {
                if (!tag)
                    continue;
                const Placed start = startOf(pdf, QLatin1String(tag));
                EXPECT_EQ(start.page, heading.page) << tag;
                EXPECT_NEAR(start.box.top(), heading.box.top() + 10, 0.5) << tag;
            }
        }
        // Page two begins after all of it.
        const Placed palpebral = placeOf(pdf, QStringLiteral("palpebral."));
        EXPECT_GT(palpebral.page, endOf(pdf, QStringLiteral("oroi")).page);
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// A record whose texts keep to their places prints every row of page one where the layout puts it.
TEST_F(SpecialtyHistoryPrintTest, AnOphthalmologyRecordThatFitsKeepsEveryRowInPlace)
{
    QMap<QString, QString> typed;
    for (const auto& field : OphthalmologyPageOne)
        typed[QLatin1String(field.control)] = numbered(QLatin1String(field.tag), field.area ? 2 : 1).join(QLatin1Char('\n'));
    typed[QStringLiteral("hc_ofta_exp")] = numbered(QStringLiteral("expo"), 8).join(QLatin1Char('\n'));
    const PdfReadBack pdf = printTyped(2, QStringLiteral("HC0002.pdf"), typed);
    ASSERT_EQ(pdf.pageCount(), 2);
    const struct {
        double y;
        const char* row;
    } rows[] = {
        {400, "Exploración oftalmológica."},
        {500, "Av. AVCC. Refracción."},
        {510, "OD: avod01 OD: ccod01 OD: rfod01"},
        {520, "OI: avoi01 OI: ccoi01 OI: rfoi01"},
        {550, "Reflejos pupilares."},
        {560, "Acomodación: acom01 Fotomotor: foto01"},
        {580, "OD OI"},
        {600, "Anexos oculares."},
        {610, "anod01 anoi01"},
        {650, "Reborde orbitario."},
        {660, "orod01 oroi01"},
        {710, "Nombre y Firma del Médico"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(pdf.rowAt(0, row.y), QString::fromUtf8(row.row)) << row.y;
    EXPECT_EQ(pdf.textIn(0, QRectF(20, 409, 570, 90)), numbered(QStringLiteral("expo"), 8).join(QLatin1Char(' ')));
    // To the point, as the rows have always stood.
    const struct {
        const char* word;
        double top;
    } words[] = {{"expo08", 482.402}, {"AVCC.", 499.995}, {"ccod01", 509.996}, {"rfoi01", 519.996},
                 {"Fotomotor:", 559.996}, {"OI", 579.994}, {"anoi02", 620.339}, {"orbitario.", 649.995},
                 {"orod02", 670.339}};
    for (const auto& word : words)
        EXPECT_NEAR(pdf.boxOf(0, QLatin1String(word.word)).top(), word.top, 0.01) << word.word;
}

// A family history that runs into the next section's place is printed whole on page one: the next
// section moves under its end and the sections after it, which it does not reach, keep their
// places; nothing of page one goes on to a further page.
TEST_F(SpecialtyHistoryPrintTest, AFamilyHistoryThatRunsIntoTheNextSectionKeepsPageOneTogether)
{
    for (const int lines : {3, 4}) {
        SCOPED_TRACE(lines);
        const QMap<QString, QString> typed{
            {QStringLiteral("hc_ahf(1)"), numbered(QStringLiteral("ahfa"), lines).join(QLatin1Char('\n'))},
            {QStringLiteral("hc_ofta_pat"), QStringLiteral("patx01")},
            {QStringLiteral("hc_ofta_ofta"), QStringLiteral("ofta01")},
            {QStringLiteral("hc_ofta_consulta"), QStringLiteral("cons01")},
            {QStringLiteral("hc_ofta_exp"), QStringLiteral("expo01")},
        };
        const PdfReadBack pdf = printTyped(2, QStringLiteral("HC0002.pdf"), typed);
        expectWholeAndApart(pdf, {{QStringLiteral("ahfa"), lines}});
        ASSERT_EQ(pdf.pageCount(), 2);
        for (const char* word : {"patx01", "ofta01", "cons01", "expo01", "orbitario.", "Firma"}) {
            EXPECT_EQ(placeOf(pdf, QLatin1String(word)).page, 0) << word;
        }
        const QRectF end = endOf(pdf, QStringLiteral("ahfa")).box;
        const QRectF next = placeOf(pdf, QStringLiteral("patológicos.")).box;
        if (end.bottom() > 250) {
            EXPECT_GT(next.top(), end.bottom());
            EXPECT_LT(next.top(), end.bottom() + 12);
        } else {
            EXPECT_NEAR(next.top(), 250, 0.5);
        }
        EXPECT_NEAR(placeOf(pdf, QStringLiteral("oftalmológicos.")).box.top(), 300, 0.5);
        EXPECT_NEAR(placeOf(pdf, QStringLiteral("Exploración")).box.top(), 400, 0.5);
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// A section left empty keeps its heading in reading order: below a long text above it, the heading
// follows that text's end on the page where it ends, never between the text and its continuation.
TEST_F(SpecialtyHistoryPrintTest, AnEmptyOphthalmologySectionHeadingFollowsALongTextAboveIt)
{
    const QMap<QString, QString> typed{
        {QStringLiteral("hc_ahf(1)"), numbered(QStringLiteral("ahfa"), 60).join(QLatin1Char('\n'))},
        {QStringLiteral("hc_ofta_ofta"), numbered(QStringLiteral("ofta"), 2).join(QLatin1Char('\n'))},
    };
    const PdfReadBack pdf = printTyped(2, QStringLiteral("HC0002.pdf"), typed);
    expectWholeAndApart(pdf, {{QStringLiteral("ahfa"), 60}, {QStringLiteral("ofta"), 2}});
    const Placed end = endOf(pdf, QStringLiteral("ahfa"));
    // "Antecedentes patológicos." is left empty; the next section has its text.
    for (const char* heading : {"patológicos.", "oftalmológicos."}) {
        const Placed placed = placeOf(pdf, QString::fromUtf8(heading));
        EXPECT_TRUE(placed.page > end.page || (placed.page == end.page && placed.box.top() > end.box.bottom()))
            << heading << " stands on page " << placed.page + 1 << " at " << placed.box.top()
            << " before the text above ends on page " << end.page + 1;
    }
    const Placed empty = placeOf(pdf, QStringLiteral("patológicos."));
    EXPECT_LT(empty.box.top(), placeOf(pdf, QStringLiteral("oftalmológicos.")).box.top());
}

} // namespace
