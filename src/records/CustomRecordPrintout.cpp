/*
 * Turns a patient's custom record into styled text runs and writes them into a PDF. print prepares
 * the document, logos and heading for further pages, then passes on the runs from text, which goes
 * through the six menus, reads the answers of each and picks the row function for its layout.
 * These functions share one RunWriter whose font, alignment and keep flag last from call to call,
 * so each sets the font it needs before writing. Line breaks are runs too, and who writes them,
 * the row function or text, decides the spacing.
 */
#include "records/CustomRecordPrintout.h"

#include "app/App.h"
#include "app/Variables.h"
#include "output/DocumentFrame.h"
#include "output/PatientLines.h"
#include "output/TimesText.h"
#include "platform/Clock.h"
#include "records/AgeText.h"

namespace CustomRecordPrintout {

namespace {

// Weight 700 becomes 700 * 1048576 = 734003200, which still fits a 32-bit int.
constexpr int Weight = 1 << 20; // SetFont's style carries the weight from bit 20 on
const QString CR = QStringLiteral("\r");
const QString TwoCR = QStringLiteral("\r\r");

struct Font {
    const char* name;
    int weight;
    double size;
};
const Font TitleFont{"Arial", 700, 20};
const Font HeadingFont{"Times", 700, 12};
const Font LabelFont{"Times", 700, 12};
const Font BodyFont{"Times", 400, 10};

enum Align { Left = 0, Centre = 1 };

// Where a further page's heading starts.
constexpr double ContinuationTop = 25;

// Runs built the way a formatted text is written: a font and an alignment stay in force until
// the next one is set.
class RunWriter {
public:
    // Keeps a pointer, not a copy, so the font passed must outlive the writer, as the constants
    // above do; a temporary would be left dangling.
    RunWriter& font(const Font& font)
    {
        m_font = &font;
        return *this;
    }
    RunWriter& align(Align align)
    {
        m_align = align;
        return *this;
    }
    // The runs written until the next call are kept on one page with the line after them.
    RunWriter& keepWithNext(bool keep)
    {
        m_keep = keep;
        return *this;
    }
    RunWriter& text(const QString& text)
    {
        // An empty piece adds no run, so callers may pass empty labels and answers without a test.
        // Each run takes a copy of the settings in force, and later changes do not reach it.
        if (!text.isEmpty())
            m_runs.append({QLatin1String(m_font->name), m_font->weight * Weight, m_font->size, m_align, text, m_keep});
        return *this;
    }
    RunWriter& operator<<(const QString& piece) { return text(piece); }
    QList<pdf::TextRun> runs() const { return m_runs; }

private:
    const Font* m_font = &BodyFont;
    Align m_align = Left;
    bool m_keep = false;
    QList<pdf::TextRun> m_runs;
};

std::optional<RecordSet> answers(const QString& patientId, int menu)
{
    // Joined with the record fields, so the answers of a deleted field do not print.
    return app().QelDB.SQLSelect(
        QStringLiteral("SELECT expediente.valor1 AS valor1, expediente.valor2 AS valor2, expediente.valor3 AS valor3, "
                       "menu_valores.parametro2 AS parametro2 FROM expediente JOIN menu_valores "
                       "ON expediente.parametro_ID = menu_valores.id "
                       "WHERE expediente.paciente_ID = ? AND expediente.categoria = ? ORDER BY expediente.ID ASC"),
        {patientId, QStringLiteral("menu_0%1").arg(menu)});
}

// A failed read and an unknown patient both come back as nullopt, so a caller holding a value has
// a row to read from.
std::optional<RecordSet> patient(const QString& patientId)
{
    std::optional<RecordSet> row
        = app().QelDB.SQLSelect(QStringLiteral("SELECT * FROM paciente WHERE paciente_ID = ?"), {patientId});
    if (!row || row->AfterLastRow())
        return std::nullopt;
    return row;
}

// Prints nothing when the patient is not found; text carries on with the sections all the same. No
// break is written at the end, as text adds two after the call.
void header(RunWriter& out, const QString& patientId)
{
    std::optional<RecordSet> row = patient(patientId);
    if (!row)
        return;
    const auto field = [&row](const char* column) { return row->Text(QLatin1String(column)); };
    // Reckoned against the clock at printing time, so the same record printed later can show a
    // higher age.
    const QString age = AgeText::Edad(field("paciente_nacimiento"), platform::clock().now());
    out.align(Left).font(HeadingFont) << QStringLiteral("Nombre del paciente: ");
    out.align(Left).font(BodyFont) << field("paciente_apellidos") << QStringLiteral(" ") << field("paciente_nombre")
                                   << QStringLiteral("   Fecha de Nacimiento: ") << field("paciente_nacimiento")
                                   << QStringLiteral("   Edad : ") << age << CR << QStringLiteral("Teléfonos: ")
                                   << field("paciente_telefonos") << QStringLiteral(" ") << field("paciente_celular");
    row->Close();
}

// A section's heading never ends a page alone: it goes with the section's first row.
void sectionTitle(RunWriter& out, const QString& title)
{
    out.keepWithNext(true).font(HeadingFont) << title << TwoCR;
    // The flag stays in force until it is reset; without this line the whole section would be
    // marked to stay together.
    out.keepWithNext(false);
}

// Leaves the writer in the body font, so whatever the caller writes next appears as the answer.
void labelAndSwitch(RunWriter& out, const QString& label)
{
    out.font(LabelFont) << label;
    out.align(Left).font(BodyFont);
}

void menu1Rows(RunWriter& out, RecordSet& rows)
{
    // The count is needed to tell the last row, which gets no break because text puts two before
    // the next section. Of three answered rows the first and second end a line. A row with an
    // empty answer ends none, so the next label follows on the same line.
    const int count = rows.RecordCount();
    for (int i = 1; !rows.AfterLastRow(); ++i, rows.MoveNext()) {
        const QString valor1 = rows.Text(QStringLiteral("valor1"));
        const QString valor2 = rows.Text(QStringLiteral("valor2"));
        if (!valor1.isEmpty())
            out.font(LabelFont) << valor1 << QStringLiteral(": ");
        out.align(Left).font(BodyFont) << valor2;
        if (!valor2.isEmpty() && i < count)
            out << CR;
    }
}

void choiceRows(RunWriter& out, RecordSet& rows)
{
    static const QString RatingWords[5] = {QStringLiteral(" (Muy mal) "), QStringLiteral(" (Mal) "),
                                           QStringLiteral(" (Regular) "), QStringLiteral(" (Bien) "),
                                           QStringLiteral(" (Excelente) ")};
    for (; !rows.AfterLastRow(); rows.MoveNext()) {
        const QString valor1 = rows.Text(QStringLiteral("valor1"));
        const QString valor2 = rows.Text(QStringLiteral("valor2"));
        // The type comes from the field as it is now, not from the time of the answer, so changing
        // a field's type changes how older answers print.
        const int type = rows.Text(QStringLiteral("parametro2")).toInt();
        // An option field without a known code prints nothing at all, not even its label. "No" and
        // "Si" leave the line open for the next field, while "Ocacional" ends it.
        if (type == 2) {
            if (valor2 == QLatin1String("1")) {
                labelAndSwitch(out, valor1);
                out << QStringLiteral(" (No)") << QStringLiteral(" ");
            } else if (valor2 == QLatin1String("2")) {
                labelAndSwitch(out, valor1);
                out << QStringLiteral(" (Si)") << QStringLiteral(" ");
            } else if (valor2 == QLatin1String("3")) {
                labelAndSwitch(out, valor1);
                out << QStringLiteral(" (Ocacional): ") << QStringLiteral(" ''") << rows.Text(QStringLiteral("valor3"))
                    << QStringLiteral("'' ") << CR;
            }
            continue;
        }
        // From here on a row without a label is dropped along with its answer; the options above
        // do not make this test.
        if (valor1.isEmpty())
            continue;
        if (type == 4) {
            const int step = valor2.toInt() - 10;
            // "14" gives step 4 and prints " (Bien) ". Comparing with the rebuilt string turns
            // away "014", which toInt would also read as 14; text that is no number reads as 0,
            // gives step -10 and fails the range test.
            if (step >= 1 && step <= 5 && valor2 == QString::number(10 + step)) {
                labelAndSwitch(out, valor1);
                out << RatingWords[step - 1];
            }
        } else if (type == 3) {
            labelAndSwitch(out, valor1);
            // Type 1 prints even with an empty answer, other types reaching this point need one,
            // and type 5 prints nothing. The break before the label is there because options and
            // ratings can leave a line open.
            out << QStringLiteral(": ") << valor2 << QStringLiteral(" ") << CR;
        } else if (type == 1 || (type != 5 && !valor2.isEmpty())) {
            // A free text; so is an answer kept under a type that takes none (the field's type
            // was changed after it was answered): what the patient answered is never left out.
            out << CR;
            labelAndSwitch(out, valor1);
            out << QStringLiteral(": ") << valor2 << QStringLiteral(" ") << CR;
        }
    }
}

void menu5Rows(RunWriter& out, RecordSet& rows)
{
    for (int i = 1; !rows.AfterLastRow(); ++i, rows.MoveNext()) {
        const QString valor1 = rows.Text(QStringLiteral("valor1"));
        // The first eleven rows are the measurements of ContainerDatos::Menu5 and run on in one
        // paragraph, each as label, colon, value and three spaces. From the twelfth on, or where
        // the label is empty, the colon is dropped and two breaks follow.
        const bool runsOn = !valor1.isEmpty() && i <= 11;
        out.font(LabelFont) << valor1 << (runsOn ? QStringLiteral(": ") : QStringLiteral(" "));
        out.align(Left).font(BodyFont) << rows.Text(QStringLiteral("valor2")) << QStringLiteral("   ");
        if (!runsOn)
            out << TwoCR;
    }
}

void menu6Rows(RunWriter& out, RecordSet& rows)
{
    for (; !rows.AfterLastRow(); rows.MoveNext()) {
        const QString valor1 = rows.Text(QStringLiteral("valor1"));
        // A row without a label is skipped whole, answer included.
        if (valor1.isEmpty())
            continue;
        out.font(LabelFont) << valor1 << QStringLiteral(": ");
        out.align(Left).font(BodyFont) << rows.Text(QStringLiteral("valor2")) << TwoCR;
    }
}

} // namespace

QList<pdf::TextRun> text(const QString& patientId, const QStringList& titles)
{
    RunWriter out;
    out.align(Centre).font(TitleFont) << QStringLiteral("Historia Clínica") << TwoCR;
    header(out, patientId);
    out << TwoCR;
    out.align(Left);
    for (int menu = 1; menu <= 6; ++menu) {
        // The breaks go before each section but the first, which already has those written after
        // the header.
        if (menu > 1)
            out << TwoCR;
        // value() returns an empty string when the list is too short, so a missing title costs
        // only its heading text.
        sectionTitle(out, titles.value(menu - 1));
        std::optional<RecordSet> rows = answers(patientId, menu);
        // A failed read leaves the section with its title alone and the remaining menus still
        // print.
        if (!rows)
            continue;
        if (menu == 1)
            menu1Rows(out, *rows);
        else if (menu <= 4)
            choiceRows(out, *rows);
        else if (menu == 5)
            menu5Rows(out, *rows);
        else
            menu6Rows(out, *rows);
        rows->Close();
    }
    return out.runs();
}

void print(const QString& patientId, const QStringList& titles, bool showPrintDialog)
{
    FrameSettings settings;
    settings.outputName = QStringLiteral("HC0001.pdf");
    DocumentFrame frame(settings);
    MyDynaPDFMBS& pdf = frame.document();
    // Each logo is optional; a null picture is skipped and the text keeps its place.
    if (!Variables::log1.isNull())
        pdf.InsertPicture(Variables::log1, 10, 0, 590, 80);
    if (!Variables::log2.isNull())
        pdf.InsertPicture(Variables::log2, 400, 0, 200, 80);
    // A reference into frame, so frame has to stay alive while fit is in use.
    const LogoFit& fit = frame.logoFit();
    // Every further page names the patient and the day it was printed, above the text.
    QString continuationHeading;
    // Built once before the text is written, because the callback below only reads it. If the
    // patient is not found it stays empty and further pages carry no name or day.
    if (std::optional<RecordSet> row = patient(patientId)) {
        const QString name = PatientLines::name(row->Text(QStringLiteral("paciente_apellidos")),
                                                row->Text(QStringLiteral("paciente_nombre")));
        const QString today = platform::clock().today().toString(QStringLiteral("d/M/yyyy"));
        continuationHeading = QStringLiteral("Paciente: ") + name + QStringLiteral("   Fecha: ") + today;
        row->Close();
    }
    // The heading takes as many lines as a long name needs; the text goes on below it.
    pdf.WriteTextRuns(fit.headerX, 50, fit.fittedWidth, 680, text(patientId, titles), [&]() {
        // The box reaches from y 25 to the foot of the page, so a name that wraps is not cut off.
        TimesText::write(pdf, TimesText::Light, 10,
                         {double(fit.headerX), ContinuationTop, double(fit.fittedWidth), pdf.GetPageHeight() - ContinuationTop},
                         TimesText::Left, continuationHeading);
    });
    // Comes last, once all text and pictures are in the document, and passes on the caller's
    // choice about the print dialog.
    frame.close(showPrintDialog);
}

} // namespace CustomRecordPrintout
