#include "prescriptions/CoordinatePrescriptionLayout.h"

#include "output/DocumentFrame.h"
#include "output/LayoutItem.h"
#include "output/PageHead.h"
#include "output/PatientLines.h"
#include "output/PrintTags.h"
#include "output/RecordDate.h"
#include "output/TimesText.h"
#include "prescriptions/DrugTable.h"
#include "prescriptions/PrescriptionVitals.h"
#include "prescriptions/PrintedPrescription.h"
#include "settings/PrintSettings.h"

#include <algorithm>

namespace CoordinatePrescriptionLayout {

namespace {

using namespace TimesText;

const QString OutputName = QStringLiteral("REC0001.pdf");
const QString LetterheadTemplate = QStringLiteral("receta.pdf");
constexpr double TreatmentHeight = 900;
// Titles are set 3 points smaller than the value they name, and stand 10 points above it.
constexpr double TitleShrink = 3;
constexpr int ValueDrop = 10;
constexpr int CaptionDrop = 15;
constexpr int AgeLeftOfDate = 95;

// How an item is written.
enum class Kind {
    Fixed,    // whole at its place, beside the patient line
    Name,     // the patient's line, which wraps before the texts beside it
    Reaching, // the diagnosis, whose place may lie on the patient line (see PageHead::writeReaching)
    Free,     // a typed text of any length (see TimesText::writeFree)
};

struct Item {
    const char* tag; // none: always printed
    QString text;
    double size;
    double x;
    double y;
    Align align;
    Kind kind = Kind::Fixed;
};

// The items a prescription places, at the places its print settings give them.
struct Items {
    Item patientLine[4];
    Item age; // with Variant::WithAge, 95 points left of the date
    Item diagnosis;
    // Those below the diagnosis: each one above the drug table or the treatment is written
    // before it, each one below after it, so that they follow its end when it runs on.
    Item body[4];
    // The physician's name and the signature caption close the prescription: a treatment that goes
    // on past the page is followed by them where it ends.
    Item signature[2];
};

Items itemsOf(const PrintedPrescription& prescription, const QString& physicianName, const PrintSettings& p,
              const LogoFit& fit)
{
    const QString date = RecordDate::slashText(prescription.date);
    const QString& tags = p.Var_receta_ef_personalizar;
    return {
        {
            {"TITULOS", QStringLiteral("Paciente"), p.Var_receta_paciente_font - TitleShrink,
             double(p.Var_receta_paciente_left), double(p.Var_receta_paciente_top), Left},
            {"TITULOS", QStringLiteral("Fecha"), p.Var_receta_fechahora_font - TitleShrink,
             double(p.Var_receta_fechahora_left), double(p.Var_receta_fechahora_top), Left},
            {nullptr, prescription.patientName() + QStringLiteral("  Edad ") + prescription.age,
             p.Var_receta_paciente_font, double(p.Var_receta_paciente_left),
             double(p.Var_receta_paciente_top + ValueDrop), Left, Kind::Name},
            {"Fecha", date, p.Var_receta_fechahora_font, double(p.Var_receta_fechahora_left),
             double(p.Var_receta_fechahora_top + ValueDrop), Left},
        },
        {"Fecha", prescription.age, p.Var_receta_fechahora_font, double(p.Var_receta_fechahora_left - AgeLeftOfDate),
         double(p.Var_receta_fechahora_top + ValueDrop), Left},
        {"DX", prescription.diagnosis, p.Var_receta_dx_font, double(p.Var_receta_dx_left), double(p.Var_receta_dx_top),
         Left, Kind::Reaching},
        {
            {"FechaHora", date + QLatin1Char(' ') + prescription.time, p.Var_receta_fechahora_font,
             double(p.Var_receta_fechahora_left), double(p.Var_receta_fechahora_top + ValueDrop), Left},
            {"NOTA", p.Var_receta_nota, p.Var_receta_nota_font, double(p.Var_receta_nota_left),
             double(p.Var_receta_nota_top), Left, Kind::Free},
            {nullptr, PrescriptionVitals::coordinateLine(prescription.vitalSigns, tags), p.Var_receta_ef_font,
             double(p.Var_receta_ef_left), double(p.Var_receta_ef_top), Left, Kind::Free},
            {nullptr, PrescriptionVitals::coordinateAppointment(prescription.nextAppointment, tags),
             p.Var_receta_proximacita_font, double(p.Var_receta_proximacita_left),
             double(p.Var_receta_proximacita_top), Left, Kind::Free},
        },
        {
            {"Medico", physicianName, p.Var_receta_medico_font, double(fit.headerX), double(p.Var_receta_medico_top),
             Centred},
            {"Firma", QStringLiteral("Nombre y Firma del Médico"), p.Var_receta_medico_font - TitleShrink,
             double(fit.headerX), double(p.Var_receta_medico_top + CaptionDrop), Centred},
        },
    };
}

// Writes the items of one prescription on its pages. What stands below the name's first line
// moves down by the lines the head took beyond its place.
class ItemWriter {
public:
    ItemWriter(MyDynaPDFMBS& document, Variant variant, const Items& items, const PrintSettings& placement,
               const LogoFit& fit, bool drugLines)
        : m_document(document)
        , m_variant(variant)
        , m_items(items)
        , m_placement(placement)
        , m_fit(fit)
        , m_laidOutBodyTop(drugLines ? placement.Var_receta_med_top : placement.Var_receta_tx_top)
    {
    }

    // The patient line of every page, on a head of its own.
    void writePatientLine()
    {
        m_head.clear();
        for (const Item& item : m_items.patientLine)
            write(item);
        // The age goes with the date: it is printed exactly when the date is.
        if (m_variant == Variant::WithAge)
            write(m_items.age);
    }

    void writeDiagnosis() { write(m_items.diagnosis); }

    // The items of the body that stand below the top of the drug table or the treatment, or above it.
    void writeBodyItems(bool belowBodyTop)
    {
        for (const Item& item : m_items.body) {
            if ((boxOf(item).y > bodyTop()) == belowBodyTop)
                write(item);
        }
    }

    // The signature closes the page's free texts (see LayoutItems::closing): it stands at its place,
    // the table or the treatment ending above it, and follows the end of one that runs on.
    void writeSignature()
    {
        QList<LayoutItem> closing;
        for (const Item& item : m_items.signature)
            closing.append({item.text, boxOf(item), item.align, Light, item.size, shown(item)});
        LayoutItems::draw(m_document, LayoutItems::closing(closing));
    }

    // Where an item the layout puts at y stands, below the patient line.
    double placed(double y) const { return m_head.below(y); }
    // Where the drug table or the treatment starts.
    double bodyTop() const { return placed(m_laidOutBodyTop); }

private:
    // Whether an item prints: its tag is found, and its size names a font (a size of 0 or less
    // leaves it out rather than failing on the page).
    bool shown(const Item& item) const
    {
        return (!item.tag || PrintTags::found(m_placement.Var_receta_ef_personalizar, QLatin1String(item.tag)))
            && item.size > 0;
    }

    TimesText::Box boxOf(const Item& item) const
    {
        return {item.x, placed(item.y), double(m_fit.fittedWidth), double(m_fit.fittedHeight)};
    }

    // Where the first item under the diagnosis's place is laid out: the diagnosis moves it, and
    // what stands below it, only where it reaches into it.
    double belowDiagnosis() const
    {
        double top = m_document.GetPageHeight();
        const auto follows = [&](double y) {
            if (y > m_items.diagnosis.y)
                top = std::min(top, y);
        };
        for (const Item& item : m_items.body) {
            if (shown(item))
                follows(item.y);
        }
        for (const Item& item : m_items.signature) {
            if (shown(item))
                follows(item.y);
        }
        follows(m_laidOutBodyTop);
        return top;
    }

    // Where the date's texts begin: the date (with its time) and, with the age, the age before it.
    QList<QPointF> besideName() const
    {
        QList<QPointF> beside{
            QPointF(m_placement.Var_receta_fechahora_left, m_placement.Var_receta_fechahora_top),
            QPointF(m_placement.Var_receta_fechahora_left, m_placement.Var_receta_fechahora_top + ValueDrop)};
        if (m_variant == Variant::WithAge)
            beside.append(QPointF(m_items.age.x, m_items.age.y));
        return beside;
    }

    void write(const Item& item)
    {
        if (!shown(item))
            return;
        TimesText::Box box = boxOf(item);
        switch (item.kind) {
        case Kind::Name:
            box.width = PatientLines::widthBefore(box, item.size, besideName());
            m_head.writeLeading(m_document, Light, item.size, box, item.align, item.text, box.y);
            break;
        case Kind::Reaching:
            m_head.writeReaching(m_document, Light, item.size, box, item.align, item.text, item.y, belowDiagnosis());
            break;
        case Kind::Free:
            // It never runs into what stands below it: it continues on further pages.
            TimesText::writeFree(m_document, Light, item.size, box, item.align, item.text);
            break;
        case Kind::Fixed:
            m_head.write(m_document, Light, item.size, box, item.align, item.text);
            break;
        }
    }

    MyDynaPDFMBS& m_document;
    const Variant m_variant;
    const Items& m_items;
    const PrintSettings& m_placement;
    const LogoFit& m_fit;
    const double m_laidOutBodyTop;
    PageHead m_head;
};

// The drug table or the treatment text, from `top`.
void writeBody(MyDynaPDFMBS& document, const PrintedPrescription& prescription, const PrintSettings& p, double top)
{
    if (prescription.drugLines) {
        DrugTable::Style table = DrugTable::DrawListbox3(p);
        table.y = top;
        DrugTable::addFollowing(document, *prescription.drugTextList, table);
    } else {
        TimesText::writeFree(document, Light, p.Var_receta_tx_font,
                             {double(p.Var_receta_tx_left), top, p.Var_receta_tx_width, TreatmentHeight}, Justified,
                             prescription.treatment);
    }
}

} // namespace

void print(Variant variant, const PrintedPrescription& prescription, const QString& physicianName,
           const PrintSettings& placement, bool showPrintDialog)
{
    DocumentFrame frame({OutputName, LetterheadTemplate, false, true});
    MyDynaPDFMBS& document = frame.document();
    // The items live as long as the document: the continuation pages write them again when a
    // page ends, as late as the document's closing.
    const Items items = itemsOf(prescription, physicianName, placement, frame.logoFit());
    ItemWriter writer(document, variant, items, placement, frame.logoFit(), prescription.drugLines);
    const bool printsItems = placement.Var_receta_tx_imprimir == QLatin1String("Si");
    if (printsItems) {
        writer.writePatientLine();
        // What does not fit continues on pages of the frame that carry the patient and the date.
        frame.continueOnFramePages([&writer]() { writer.writePatientLine(); },
                                   {writer.placed(placement.Var_receta_tx_top), TextFlow::BlankPage.bottom});
        writer.writeDiagnosis();
        writer.writeBodyItems(false);
    }
    writeBody(document, prescription, placement, writer.bodyTop());
    if (printsItems) {
        writer.writeBodyItems(true);
        writer.writeSignature();
    }
    frame.close(showPrintDialog);
}

} // namespace CoordinatePrescriptionLayout
