#include "PdfReadBack.h"
#include "PrintSweep.h"
#include "SecondaryWindows.h"
#include "SignedInTest.h"
#include "SilentMoviePlayers.h"

#include "app/App.h"
#include "app/FontInstaller.h"
#include "app/Variables.h"
#include "documents/DocumentosPage.h"
#include "history/HistoriaClinicaPage.h"
#include "imaging/ImagenesPage.h"
#include "mainwindow/PageIndex.h"
#include "notes/NotasPage.h"
#include "patients/PacientesPage.h"
#include "platform/Folders.h"
#include "pregnancy/ControlPrenatal.h"
#include "prescriptions/RecetasPage.h"
#include "records/ContainerDatos.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>

// Every printout kind and layout of a new practice, printed through its print icon with every
// typed control of its page filled, and read back: every typed line prints once and in order, no
// word covers another, none comes within 18 points of a page's edge, and every further page
// names the patient.

namespace {

using PrintSweep::Filling;

enum class Kind { History, Note, Prescription, Imaging, Document, CustomRecord, PrenatalSheet };

struct Layout {
    const char* name;
    Kind kind;
    int choice;     // the specialty; the segment of the imaging or document layouts
    const char* code; // the prescription (or document) layout code
    int paper;      // prescriptions: 0 half letter, 1 letter
    bool treatment; // prescriptions: the treatment text instead of the drug lines
    const char* file;
};

const Layout Layouts[] = {
    {"HistoryGynaecology", Kind::History, 1, "", 0, false, "HC0001.pdf"},
    {"HistoryOphthalmology", Kind::History, 2, "", 0, false, "HC0002.pdf"},
    {"HistoryPaediatric", Kind::History, 3, "", 0, false, "HC0003.pdf"},
    {"HistoryGeneral", Kind::History, 4, "", 0, false, "HC0001.pdf"},
    {"HistoryPsychology", Kind::History, 5, "", 0, false, "HC0001.pdf"},
    {"NoteGynaecology", Kind::Note, 1, "", 0, false, "NE0001.pdf"},
    {"NoteOphthalmology", Kind::Note, 2, "", 0, false, "NE0002.pdf"},
    {"NotePaediatric", Kind::Note, 3, "", 0, false, "NE0003.pdf"},
    {"NoteGeneral", Kind::Note, 4, "", 0, false, "NE0001.pdf"},
    {"NotePsychology", Kind::Note, 5, "", 0, false, "NE0001.pdf"},
    {"PrescriptionHalfLetterDrugs", Kind::Prescription, 0, "REC0001", 0, false, "REC0001.pdf"},
    {"PrescriptionHalfLetterTreatment", Kind::Prescription, 0, "REC0001", 0, true, "REC0001.pdf"},
    {"PrescriptionLetterDrugs", Kind::Prescription, 0, "REC0001", 1, false, "REC0001.pdf"},
    {"PrescriptionLetterTreatment", Kind::Prescription, 0, "REC0001", 1, true, "REC0001.pdf"},
    {"PrescriptionPadDrugs", Kind::Prescription, 0, "REC0010", 0, false, "REC0001.pdf"},
    {"PrescriptionPadTreatment", Kind::Prescription, 0, "REC0010", 0, true, "REC0001.pdf"},
    {"PrescriptionWithAgeDrugs", Kind::Prescription, 0, "REC0011", 0, false, "REC0001.pdf"},
    {"PrescriptionWithAgeTreatment", Kind::Prescription, 0, "REC0011", 0, true, "REC0001.pdf"},
    {"PrescriptionCoordinateDrugs", Kind::Prescription, 0, "REC0012", 0, false, "REC0001.pdf"},
    {"PrescriptionCoordinateTreatment", Kind::Prescription, 0, "REC0012", 0, true, "REC0001.pdf"},
    {"PrescriptionCoordinateWithAgeDrugs", Kind::Prescription, 0, "REC0013", 0, false, "REC0001.pdf"},
    {"PrescriptionCoordinateWithAgeTreatment", Kind::Prescription, 0, "REC0013", 0, true, "REC0001.pdf"},
    {"ImagingR", Kind::Imaging, 0, "", 0, false, "IMG0001.pdf"},
    {"ImagingPersonalizada", Kind::Imaging, 1, "", 0, false, "IMG0001.pdf"},
    {"ImagingF", Kind::Imaging, 2, "", 0, false, "IMG0002.pdf"},
    {"ImagingRF2", Kind::Imaging, 3, "", 0, false, "IMG001.pdf"},
    {"ImagingRF4", Kind::Imaging, 4, "", 0, false, "IMG001.pdf"},
    {"ImagingRF8", Kind::Imaging, 5, "", 0, false, "IMG002.pdf"},
    {"ImagingRF10", Kind::Imaging, 6, "", 0, false, "IMG003.pdf"},
    {"DocumentPaper1", Kind::Document, 0, "REC0001", 0, false, "NE0001.pdf"},
    {"DocumentPaper2", Kind::Document, 1, "REC0001", 0, false, "NE0001.pdf"},
    {"DocumentPaper3", Kind::Document, 2, "REC0001", 0, false, "NE0001.pdf"},
    {"DocumentCoordinate", Kind::Document, 1, "REC0012", 0, false, "DOC0001.pdf"},
    {"CustomRecord", Kind::CustomRecord, 6, "", 0, false, "HC0001.pdf"},
    {"PrenatalSheet", Kind::PrenatalSheet, 1, "", 0, false, "CP0001.pdf"},
};

struct Row {
    const Layout* layout;
    Filling filling;
};

std::vector<Row> rows()
{
    std::vector<Row> all;
    for (const Layout& layout : Layouts) {
        for (Filling filling : {Filling::AFewLines, Filling::Lines, Filling::LongWord})
            all.push_back({&layout, filling});
    }
    return all;
}

// The fields a layout leaves out on purpose, by the start of the layout's name and control names,
// each with its reason.
struct LeftOut {
    const char* layout;
    const char* fields; // separated by blanks
    const char* reason;
};
const LeftOut LeftOutOnPurpose[] = {
    {"NoteGeneral", "ne_motivo", "the general note prints no reason for the visit"},
    {"NoteGynaecology", "ne_motivo", "printed on the general note, which prints no reason for the visit"},
    {"NotePsychology", "ne_motivo", "printed on the general note, which prints no reason for the visit"},
    {"NoteOphthalmology", "ne_motivo ne_nota_medica ne_nota_indicaciones ne_dx1 ne_dx2 ne_dx3 ne_dx4 ne_dx5 ne_ef ne_exa_lab",
     "the ophthalmology note prints its own examination and none of the general note's texts"},
    {"NotePaediatric",
     "nep_habitoshigienicos nep_hospitalizacion nep_fracturas nep_quirurgicos nep_exantematicas "
     "nep_alergiaseintolerancias nep_transfucionales nep_observaciones",
     "the paediatric note prints its consultation blocks, not the antecedents kept with it"},
    {"NotePaediatric", "ne_motivo",
     "the paediatric note prints its own reason for the consultation, not the reason of the page's head"},
    {"Prescription", "ComboBoxCategoriaMed", "the drug catalogue's category filter, not part of the prescription"},
    {"PrescriptionHalfLetter", "re_dx", "the letter layouts print the diagnosis in every letterhead mode but a new practice's \"C\""},
    {"PrescriptionLetter", "re_dx", "the letter layouts print the diagnosis in every letterhead mode but a new practice's \"C\""},
    {"PrescriptionWithAge", "re_dx", "the letter layouts print the diagnosis in every letterhead mode but a new practice's \"C\""},
    {"PrescriptionPad", "re_dx", "the pad prints no diagnosis"},
    {"PrescriptionCoordinate", "re_dx", "printed where the print settings' tags name \"DX\", which the default tags do not"},
    {"ImagingF",
     "img_contenido ComboBoximg_dx1 ComboBoximg_dx2 ComboBoximg_dx3 ComboBoximg_dx4 ComboBoximg_dx5",
     "the photo sheet carries the pictures and no report text, nor the diagnoses that close it"},
    {"CustomRecord", "PopupMenu1", "the pick list of a value list: what is typed there picks an entry, no answer"},
};

constexpr int PatientId = 7;
// An ordinary long name on the lines rows; on the long-word rows, a name of 199 characters.
const QString Surnames = QStringLiteral("Hernández-Montealegre Pérez");
const QString FirstNames = QStringLiteral("María Fernanda");
// With the first names, 199 characters.
const QString LongestSurnames = QStringLiteral("Ordóñez Íñiguez ").repeated(11) + QStringLiteral("Villegas");

std::string rowName(const ::testing::TestParamInfo<Row>& info)
{
    const Filling filling = info.param.filling;
    return std::string(info.param.layout->name)
        + (filling == Filling::AFewLines ? "AFewLines" : filling == Filling::Lines ? "Lines" : "LongWord");
}

class PrintSweepTest : public SignedInTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override
    {
        previousPlayers_ = platform::installMoviePlayers(std::make_unique<SilentPlayers>());
        SignedInTest::SetUp();
        if (HasFatalFailure())
            return;
        surnames_ = GetParam().filling == Filling::LongWord ? LongestSurnames : Surnames;
        execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, paciente_genero, "
                               "creacion) VALUES (?, ?, ?, 'Femenino', '2026-03-15 09:00:00')"),
                {PatientId, surnames_, FirstNames});
        QString fontProblem;
        ASSERT_TRUE(FontInstaller::install(&fontProblem)) << fontProblem.toStdString();
        find<QCheckBox>(QStringLiteral("CheckBoxImpresion"))->setChecked(false);
        QFile::remove(printed());
    }

    void TearDown() override
    {
        SignedInTest::TearDown();
        platform::installMoviePlayers(std::move(previousPlayers_));
    }

    const Layout& layout() const { return *GetParam().layout; }
    QString printed() const { return QDir(platform::folders().privateTemporary()).filePath(QLatin1String(layout().file)); }

    void click(const QString& name, int segment)
    {
        auto* control = find<SegmentedControl>(name);
        ASSERT_TRUE(control);
        QTest::mouseClick(control->segment(segment), Qt::LeftButton);
    }

    void pressIcon(QWidget* parent, const QString& name)
    {
        auto* icon = parent->findChild<QWidget*>(name);
        ASSERT_TRUE(icon) << name.toStdString();
        QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(2, 2));
    }

    // The prescription's drug lines, stored as the drug table keeps them: a line of a drug and its
    // indication per numbered line, or one line of two long words.
    QList<PrintSweep::Field> storeDrugLines(Filling filling)
    {
        const PrintSweep::Field drugs = PrintSweep::filled(QStringLiteral("med"), 900, filling);
        const PrintSweep::Field uses = PrintSweep::filled(QStringLiteral("pres"), 901, filling);
        for (qsizetype line = 0; line < drugs.tokens.size(); ++line)
            execute(QStringLiteral("INSERT INTO detalles_recetas (id_receta, med, pres) VALUES (1, ?, ?)"),
                    {drugs.tokens[line], uses.tokens[line]});
        return {drugs, uses};
    }

    // Opens the layout's page on the patient, fills it and presses its print icon.
    QList<PrintSweep::Field> fillAndPrint();

    QString surnames_;

private:
    std::unique_ptr<platform::MoviePlayers> previousPlayers_;
};

QList<PrintSweep::Field> PrintSweepTest::fillAndPrint()
{
    const Filling filling = GetParam().filling;
    QList<PrintSweep::Field> fields;
    switch (layout().kind) {
    case Kind::History:
        app().Especialidad = layout().choice;
        openFromPatientList(PatientId, PageIndex::HistoriaClinica);
        fields = PrintSweep::fillTypedControls(&panel().historia(), filling,
                                               {QStringLiteral("SegmentedControl1"), QStringLiteral("SegmentedControlP")});
        pressIcon(&panel(), QStringLiteral("Canvas94"));
        break;
    case Kind::Note:
        execute(QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) VALUES (1, 1, ?, '2026-03-15')"),
                {PatientId});
        app().Especialidad = layout().choice;
        openFromPatientList(PatientId, PageIndex::Notas);
        fields = PrintSweep::fillTypedControls(&panel().notas(), filling,
                                               {QStringLiteral("SegmentedControlNE"), QStringLiteral("SegmentedControlNE1")});
        pressIcon(&panel(), QStringLiteral("Canvas80"));
        break;
    case Kind::Prescription: {
        execute(QStringLiteral("INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha, re_hora) "
                               "VALUES (1, 1, ?, '2026-03-15 09:00:00', '9:00')"),
                {PatientId});
        if (!layout().treatment)
            fields += storeDrugLines(filling);
        app().Especialidad = 1;
        openFromPatientList(PatientId, PageIndex::Recetas);
        find<RecordList>(QStringLiteral("ListboxRecetas"))->selectRowByTag(QVariant(qint64(1)));
        click(QStringLiteral("SegmentedControlRecetasImp"), layout().paper);
        click(QStringLiteral("SegmentedControlRecetas"), layout().treatment ? 1 : 0);
        app().ImpresionReceta_nombre = QLatin1String(layout().code);
        fields += PrintSweep::fillTypedControls(&panel().recetas(), filling);
        pressIcon(&panel(), QStringLiteral("Canvas86"));
        break;
    }
    case Kind::Imaging:
        execute(QStringLiteral("INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion) "
                               "VALUES (1, 1, ?, '2026-03-15')"),
                {PatientId});
        app().Especialidad = 1;
        openFromPatientList(PatientId, PageIndex::Imagenes);
        click(QStringLiteral("SegmentedControlFotos"), layout().choice);
        fields = PrintSweep::fillTypedControls(&panel().imagenes(), filling);
        pressIcon(&panel(), QStringLiteral("Canvas92"));
        break;
    case Kind::Document:
        execute(QStringLiteral("INSERT INTO documentos (doc_ID, doc_IDn, paciente_ID, doc_creacion) "
                               "VALUES (1, 1, ?, '2026-03-15')"),
                {PatientId});
        app().Especialidad = 1;
        app().ImpresionReceta_nombre = QLatin1String(layout().code);
        Variables::mCurrentPacienteID = QString::number(PatientId);
        panel().pacientes().PacientesMostrarFicha(QString::number(PatientId));
        panel().documentos().DocumentosAbrir();
        click(QStringLiteral("SegmentedControlDocumentos"), layout().choice);
        fields = PrintSweep::fillTypedControls(&panel().documentos(), filling);
        pressIcon(&panel(), QStringLiteral("Canvas120"));
        break;
    case Kind::CustomRecord: {
        app().Especialidad = layout().choice;
        openFromPatientList(PatientId, PageIndex::HistoriaClinica);
        auto* record = find<ContainerDatos>(QStringLiteral("Main1"));
        for (int menu = 1; menu <= 6; ++menu) {
            pressIcon(record, QStringLiteral("LabelMenu%1").arg(menu));
            fields += PrintSweep::fillTypedControls(record, filling, {}, 100 * menu);
        }
        scriptedDialogs().expectPrintDialog(false);
        pressIcon(record, QStringLiteral("Canvas123"));
        break;
    }
    case Kind::PrenatalSheet: {
        app().Especialidad = layout().choice;
        openFromPatientList(PatientId, PageIndex::HistoriaClinica);
        QTest::mouseClick(find<QPushButton>(QStringLiteral("PushButton2")), Qt::LeftButton);
        const QList<ControlPrenatal*> windows = SecondaryWindows::open<ControlPrenatal>(QStringLiteral("ControlPrenatal"));
        EXPECT_EQ(windows.size(), 1);
        if (windows.isEmpty())
            break;
        QPointer<ControlPrenatal> window = windows.first();
        fields = PrintSweep::fillTypedControls(window, filling);
        scriptedDialogs().expectPrintDialog(false);
        pressIcon(window, QStringLiteral("Canvas1"));
        delete window;
        break;
    }
    }
    return fields;
}

TEST_P(PrintSweepTest, EveryTypedLinePrintsOnceAndInOrderClearOfEveryOtherWordAndTheEdges)
{
    const QList<PrintSweep::Field> typed = fillAndPrint();
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(typed.isEmpty()) << "nothing to type on the page";
    QList<PrintSweep::Field> printable;
    for (const PrintSweep::Field& field : typed) {
        const bool leftOut = std::any_of(std::begin(LeftOutOnPurpose), std::end(LeftOutOnPurpose), [&](const LeftOut& entry) {
            return QLatin1String(layout().name).startsWith(QLatin1String(entry.layout))
                && QString::fromLatin1(entry.fields).split(QLatin1Char(' ')).contains(field.name);
        });
        if (!leftOut)
            printable << field;
    }
    const PdfReadBack pdf(printed());
    ASSERT_TRUE(pdf.isValid()) << "nothing printed to " << layout().file;

    QStringList faults = PrintSweep::missingOrRepeated(pdf, printable);
    faults += PrintSweep::overlappingWords(pdf);
    faults += PrintSweep::wordsNearTheEdges(pdf);
    faults += PrintSweep::pagesWithoutThePatient(pdf, surnames_.section(QLatin1Char(' '), -1));
    const QString report = QStringLiteral("%1 fields typed, %2 pages\n").arg(typed.size()).arg(pdf.pageCount())
        + faults.join(QLatin1Char('\n'));
    EXPECT_TRUE(faults.isEmpty()) << report.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, PrintSweepTest, ::testing::ValuesIn(rows()), rowName);

} // namespace
