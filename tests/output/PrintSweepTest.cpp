#include "CoveringArray.h"
#include "EncodedPicture.h"
#include "FileDrop.h"
#include "PdfReadBack.h"
#include "PdfTestFiles.h"
#include "PrintSweep.h"
#include "RecordingDesktop.h"
#include "ReplacedLogo.h"
#include "SecondaryWindows.h"
#include "SignedInTest.h"
#include "SilentMoviePlayers.h"

#include "app/App.h"
#include "app/FontInstaller.h"
#include "app/Variables.h"
#include "documents/DocumentosPage.h"
#include "history/HistoriaClinicaPage.h"
#include "imaging/ImagenesPage.h"
#include "imaging/PictureSlotCanvas.h"
#include "mainwindow/PageIndex.h"
#include "notes/NotasPage.h"
#include "patients/PacientesPage.h"
#include "platform/Folders.h"
#include "pregnancy/ControlPrenatal.h"
#include "prescriptions/FormPrescription.h"
#include "prescriptions/RecetasPage.h"
#include "records/ContainerDatos.h"
#include "settings/ConfigurarImpresion.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

// Every printout kind and layout of a new practice, printed through its print icon with every
// choice of its page made and every typed control filled, and read back: every typed line prints
// once and in order, the fields keep the layout's order across each other, no word covers another,
// none comes within 18 points of a page's edge, nothing but the footer stands under the footer
// rule, a closing block keeps with the end of what it closes, no label prints twice, no page stops
// early while a text goes on, and every further page names the patient. Each layout prints every
// filling in each row of a covering array of the settings it reads, chosen as a user chooses them:
// the letterhead mode and the practice's logos on the practice page, the print settings saved
// through their window or never, a patient name of one, two or three lines, pictures or none; and
// every count of lines from 3 to 40 in each field, so that the page's end falls on every line.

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

    // Letter paper prints the letter layout whatever the code.
    bool halfLetter(const char* layoutCode) const
    {
        return kind == Kind::Prescription && paper == 0 && code == std::string_view(layoutCode);
    }
    // The practice's own PDF form, which the viewer prints: none of the practice's pictures or
    // settings, only the prescription and the patient.
    bool form() const { return halfLetter("REC0014"); }
    // The pad carries its own letterhead and the custom record none.
    bool readsLetterheadMode() const { return kind != Kind::CustomRecord && !halfLetter("REC0010") && !form(); }
    bool readsLogos() const { return !form(); }
    // Mode "M" lays the practice's page template under its pages; the clinical frames' pages are
    // blank in every mode.
    bool laysTheTemplate() const { return readsLetterheadMode() && kind != Kind::History && kind != Kind::Note; }
    bool readsPrintSettings() const
    {
        const bool coordinate = code == std::string_view("REC0012") || code == std::string_view("REC0013");
        return kind == Kind::Imaging || (kind == Kind::Prescription && paper == 0 && coordinate)
            || (kind == Kind::Document && coordinate);
    }
    bool readsPictures() const { return kind == Kind::Imaging; }
    // The third paper of the free documents is a plain letter: its first page names no patient.
    bool namesThePatientOnPage1() const { return !(kind == Kind::Document && choice == 2); }
};

// SegmentedControlFotos: Personalizada, R, F, R-F 2, R-F 4, R-F 8, R-F 10.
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
    {"PrescriptionLetterPadDrugs", Kind::Prescription, 0, "REC0010", 1, false, "REC0001.pdf"},
    {"PrescriptionLetterPadTreatment", Kind::Prescription, 0, "REC0010", 1, true, "REC0001.pdf"},
    {"PrescriptionWithAgeDrugs", Kind::Prescription, 0, "REC0011", 0, false, "REC0001.pdf"},
    {"PrescriptionWithAgeTreatment", Kind::Prescription, 0, "REC0011", 0, true, "REC0001.pdf"},
    {"PrescriptionLetterWithAgeDrugs", Kind::Prescription, 0, "REC0011", 1, false, "REC0001.pdf"},
    {"PrescriptionLetterWithAgeTreatment", Kind::Prescription, 0, "REC0011", 1, true, "REC0001.pdf"},
    {"PrescriptionCoordinateDrugs", Kind::Prescription, 0, "REC0012", 0, false, "REC0001.pdf"},
    {"PrescriptionCoordinateTreatment", Kind::Prescription, 0, "REC0012", 0, true, "REC0001.pdf"},
    {"PrescriptionLetterCoordinateDrugs", Kind::Prescription, 0, "REC0012", 1, false, "REC0001.pdf"},
    {"PrescriptionLetterCoordinateTreatment", Kind::Prescription, 0, "REC0012", 1, true, "REC0001.pdf"},
    {"PrescriptionCoordinateWithAgeDrugs", Kind::Prescription, 0, "REC0013", 0, false, "REC0001.pdf"},
    {"PrescriptionCoordinateWithAgeTreatment", Kind::Prescription, 0, "REC0013", 0, true, "REC0001.pdf"},
    {"PrescriptionLetterCoordinateWithAgeDrugs", Kind::Prescription, 0, "REC0013", 1, false, "REC0001.pdf"},
    {"PrescriptionLetterCoordinateWithAgeTreatment", Kind::Prescription, 0, "REC0013", 1, true, "REC0001.pdf"},
    {"PrescriptionFormDrugs", Kind::Prescription, 0, "REC0014", 0, false, "receta_medica.pdf"},
    {"PrescriptionFormTreatment", Kind::Prescription, 0, "REC0014", 0, true, "receta_medica.pdf"},
    {"ImagingPersonalizada", Kind::Imaging, 0, "", 0, false, "IMG0001.pdf"},
    {"ImagingR", Kind::Imaging, 1, "", 0, false, "IMG0001.pdf"},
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

// The settings a practice chooses, each value by its index in its list below.
enum class LetterheadMode { C, M, NM };
enum class Logos { None, Narrow, Wide };
enum class PrintSettings { NeverSaved, Saved };
// The patient name's lines in the layouts' heads with the application's logo: 26, ~150 and ~300
// characters.
enum class Name { Short, TwoLines, ThreeLines };
enum class Pictures { None, EverySlot };

struct Settings {
    LetterheadMode letterhead = LetterheadMode::C;
    Logos logos = Logos::None;
    PrintSettings printSettings = PrintSettings::NeverSaved;
    Name name = Name::Short;
    Pictures pictures = Pictures::None;
};

struct Row {
    const Layout* layout;
    Filling filling;
    Settings settings;
    int lines = 0; // each field's count of lines, instead of the filling's own
};

// The settings of a layout in a covering array of those it reads (every pair of values of any two
// of them in some row); those it does not read stay at a new practice's, which the first row
// holds whole.
std::vector<Settings> settingsRows(const Layout& layout)
{
    const std::vector<std::vector<int>> rows = pairwiseRows({layout.readsLetterheadMode() ? 3 : 1, layout.readsLogos() ? 3 : 1,
                                                             layout.readsPrintSettings() ? 2 : 1, 3,
                                                             layout.readsPictures() ? 2 : 1});
    std::vector<Settings> all;
    for (const std::vector<int>& row : rows)
        all.push_back({LetterheadMode(row[0]), Logos(row[1]), PrintSettings(row[2]), Name(row[3]), Pictures(row[4])});
    return all;
}

// Each row of settings with every filling; a few lines as well in a new practice's settings.
std::vector<Row> rows()
{
    std::vector<Row> all;
    for (const Layout& layout : Layouts) {
        const std::vector<Settings> settings = settingsRows(layout);
        for (std::size_t row = 0; row < settings.size(); ++row) {
            for (Filling filling : {Filling::TwoLines, Filling::AFewLines, Filling::Lines, Filling::LongWord, Filling::Marks,
                                    Filling::Paragraphs, Filling::Nothing}) {
                // A prescription of drug lines without any prints nothing, and says so.
                const bool printsNothing
                    = filling == Filling::Nothing && layout.kind == Kind::Prescription && !layout.treatment;
                if (!printsNothing && (filling != Filling::AFewLines || row == 0))
                    all.push_back({&layout, filling, settings[row]});
            }
        }
    }
    return all;
}

// Where a page ends is met by every count of lines from one that fills a field's first page to
// one that runs over pages, each count in the next row of the layout's settings: the texts, the
// closing blocks and the headings meet a page's end at every line.
std::vector<Row> pageBreakRows()
{
    std::vector<Row> all;
    for (const Layout& layout : Layouts) {
        if (layout.form())
            continue;
        const std::vector<Settings> settings = settingsRows(layout);
        for (int lines = 3; lines <= 40; ++lines)
            all.push_back({&layout, Filling::AFewLines, settings[std::size_t(lines) % settings.size()], lines});
    }
    return all;
}

// The fields a layout leaves out on purpose, by the start of the layout's name and control names,
// each with its reason.
struct LeftOut {
    const char* layout;
    const char* fields; // separated by blanks
    const char* reason;
    bool onlyInLetterheadC = false;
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
    {"PrescriptionHalfLetter", "re_dx", "the letter layouts print the diagnosis in every letterhead mode but \"C\"", true},
    {"PrescriptionLetter", "re_dx", "the letter layouts print the diagnosis in every letterhead mode but \"C\"", true},
    {"PrescriptionWithAge", "re_dx", "the letter layouts print the diagnosis in every letterhead mode but \"C\"", true},
    {"PrescriptionPad", "re_dx", "the pad prints no diagnosis"},
    {"PrescriptionCoordinate", "re_dx", "printed where the print settings' tags name \"DX\", which the default tags do not"},
    {"ImagingF",
     "img_contenido ComboBoximg_dx1 ComboBoximg_dx2 ComboBoximg_dx3 ComboBoximg_dx4 ComboBoximg_dx5",
     "the photo sheet carries the pictures and no report text, nor the diagnoses that close it"},
    {"CustomRecord", "PopupMenu1", "the pick list of a value list: what is typed there picks an entry, no answer"},
};

// The controls the form prints of the page: its treatment and three vital signs; the drug lines
// are the stored rows.
const QStringList FormControls = {QStringLiteral("re_tratamiento"), QStringLiteral("re_peso"), QStringLiteral("re_talla"),
                                  QStringLiteral("re_temp")};

// What closes the texts above it, wherever a layout prints it: the signature, the reminder of the
// prescriptions with the age, the pregnancy line of the gynaecology note.
const QStringList ClosingTexts = {QStringLiteral("Nombre y Firma del Médico"),
                                  QStringLiteral("** No suspender tratamiento hasta próxima consulta **"),
                                  QStringLiteral("Embarazo. FUR:")};
// The pad's next appointment, the typed value of its control, closes the drug lines or the
// treatment at its own place on the last page.
const QString PadAppointment = QStringLiteral("re_proxima_cita");

constexpr int PatientId = 7;
const QString FirstNames = QStringLiteral("María Fernanda");
// Surnames of one line, and of two and three lines with the first names: 151 and 295 characters.
const QString ShortSurnames = QStringLiteral("Hernández-Montealegre Pérez");
const QString TwoLineSurnames = QStringLiteral("Ordóñez Íñiguez ").repeated(8) + QStringLiteral("Villegas");
const QString ThreeLineSurnames = QStringLiteral("Ordóñez Íñiguez ").repeated(17) + QStringLiteral("Villegas");
// A combining accent and an emoji the installed faces have, in the name of the Marks rows.
const QString MarkedFirstNames = QStringLiteral("Jose\u0301 \U0001F600 María");
// The page templates of letterhead mode "M" carry no word: where a practice's letterhead stands on
// them is its own, and the coordinate layouts put their items where its print settings say.
const QString TemplateWord;
constexpr int PictureSlots = 10;
constexpr int ManyDrugs = 30;
// Landscape and portrait pictures.
const QList<QSize> SlotPictures = {QSize(60, 160), QSize(160, 90)};
const QSize NarrowLogo(200, 400);
const QSize WideLogo(1000, 100);

const char* fillingName(Filling filling)
{
    switch (filling) {
    case Filling::TwoLines: return "TwoLines";
    case Filling::AFewLines: return "AFewLines";
    case Filling::Lines: return "Lines";
    case Filling::LongWord: return "LongWord";
    case Filling::Marks: return "EmojiAndAccents";
    case Filling::Paragraphs: return "Paragraphs";
    case Filling::Nothing: return "NothingTyped";
    }
    return "";
}

// "HistoryGynaecologyLines_M_WideLogos_SavedPrintSettings_ThreeLineName_Pictures": the settings
// the layout reads, those of a new practice left out.
std::string rowName(const ::testing::TestParamInfo<Row>& info)
{
    const Settings& settings = info.param.settings;
    std::string name = std::string(info.param.layout->name)
        + (info.param.lines > 0 ? std::to_string(info.param.lines) + "Lines" : fillingName(info.param.filling));
    const char* const modes[] = {"", "_M", "_NM"};
    const char* const logos[] = {"", "_NarrowLogos", "_WideLogos"};
    const char* const names[] = {"", "_TwoLineName", "_ThreeLineName"};
    name += modes[int(settings.letterhead)];
    name += logos[int(settings.logos)];
    if (settings.printSettings == PrintSettings::Saved)
        name += "_SavedPrintSettings";
    name += names[int(settings.name)];
    if (settings.pictures == Pictures::EverySlot)
        name += "_Pictures";
    return name;
}

class PrintSweepTest : public SignedInTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override
    {
        previousPlayers_ = platform::installMoviePlayers(std::make_unique<SilentPlayers>());
        SignedInTest::SetUp();
        if (HasFatalFailure())
            return;
        const Settings& settings = GetParam().settings;
        surnames_ = settings.name == Name::ThreeLines ? ThreeLineSurnames
            : settings.name == Name::TwoLines         ? TwoLineSurnames
                                                      : ShortSurnames;
        execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, paciente_nombre, paciente_genero, "
                               "creacion) VALUES (?, ?, ?, 'Femenino', '2026-03-15 09:00:00')"),
                {PatientId, surnames_, GetParam().filling == Filling::Marks ? MarkedFirstNames : FirstNames});
        QString fontProblem;
        ASSERT_TRUE(FontInstaller::install(&fontProblem)) << fontProblem.toStdString();
        find<QCheckBox>(QStringLiteral("CheckBoxImpresion"))->setChecked(false);
        QFile::remove(printed());
        ASSERT_NO_FATAL_FAILURE(choosePracticeSettings());
        if (settings.printSettings == PrintSettings::Saved) {
            ASSERT_NO_FATAL_FAILURE(saveThePrintSettings());
        }
        if (layout().form()) {
            ASSERT_NO_FATAL_FAILURE(putTheFormBesideTheProgram());
        }
    }

    void TearDown() override
    {
        delete prenatalSheet_.data();
        replacedLogo_.reset();
        SignedInTest::TearDown();
        platform::installMoviePlayers(std::move(previousPlayers_));
    }

    const Layout& layout() const { return *GetParam().layout; }
    QString printed() const { return QDir(platform::folders().privateTemporary()).filePath(QLatin1String(layout().file)); }

    void choosePracticeSettings();
    void saveThePrintSettings();
    void putTheFormBesideTheProgram();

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

    // The prescription's drug lines, stored as the drug table keeps them in place of those it had:
    // a line of a drug and its indication per numbered line, or one line of two long words.
    QList<PrintSweep::Field> storeDrugLines(Filling filling, int lines)
    {
        execute(QStringLiteral("DELETE FROM detalles_recetas WHERE id_receta = 1"));
        // Paragraphs store many drugs: a row of a word each.
        if (filling == Filling::Paragraphs && lines == 0)
            lines = ManyDrugs;
        const PrintSweep::Field drugs = PrintSweep::filled(QStringLiteral("med"), 900, filling, lines);
        const PrintSweep::Field uses = PrintSweep::filled(QStringLiteral("pres"), 901, filling, lines);
        const QStringList drugLines =
            filling == Filling::LongWord ? drugs.tokens : PrintSweep::typedLines(900, filling, lines);
        const QStringList useLines = filling == Filling::LongWord ? uses.tokens : PrintSweep::typedLines(901, filling, lines);
        for (qsizetype line = 0; line < drugLines.size(); ++line)
            execute(QStringLiteral("INSERT INTO detalles_recetas (id_receta, med, pres) VALUES (1, ?, ?)"),
                    {drugLines[line], useLines[line]});
        return {drugs, uses};
    }

    // Opens the layout's page on the patient, with the layout, paper and contents the row prints.
    void openPage();
    // Makes every choice of the page, fills it and presses its print icon.
    QList<PrintSweep::Field> fillAndPrint(Filling filling);
    // The faults of the printed form, which holds the fields' values rather than page text.
    QStringList formFaults(const QList<PrintSweep::Field>& fields);

    QString patientName() const
    {
        return surnames_ + QLatin1Char(' ') + (GetParam().filling == Filling::Marks ? MarkedFirstNames : FirstNames);
    }

    QString surnames_;

private:
    std::unique_ptr<platform::MoviePlayers> previousPlayers_;
    std::unique_ptr<ReplacedLogo> replacedLogo_;
    QPointer<ControlPrenatal> prenatalSheet_;
};

// As the user does on the practice page: the letterhead mode's option, and the logos' pictures
// dropped on their places. A logo of another shape stands for the application's too, which sizes
// the layouts' text boxes, as another build would have it.
void PrintSweepTest::choosePracticeSettings()
{
    const Settings& settings = GetParam().settings;
    panel().toolbar()->findChild<QAction*>(QStringLiteral("Centro"))->trigger();
    const QList<QRadioButton*> modes = panel().findChildren<QRadioButton*>(QStringLiteral("RadioButton1"));
    ASSERT_EQ(modes.size(), 3);
    QTest::mouseClick(modes[int(settings.letterhead)], Qt::LeftButton);
    const char* const modeNames[] = {"C", "M", "NM"};
    ASSERT_EQ(Variables::cen_membretado, QLatin1String(modeNames[int(settings.letterhead)]));
    if (settings.letterhead == LetterheadMode::M) {
        for (const auto& [name, size] : {std::pair{"receta.pdf", PdfTestFiles::Letter}, std::pair{"formato_carta.pdf", PdfTestFiles::Letter},
                                         std::pair{"formato_media_carta.pdf", PdfTestFiles::HalfLetter}})
            ASSERT_TRUE(PdfTestFiles::writePages(QDir(dataFolder()).filePath(QLatin1String(name)), {TemplateWord}, size));
    }
    if (settings.logos == Logos::None)
        return;
    const QSize shape = settings.logos == Logos::Narrow ? NarrowLogo : WideLogo;
    replacedLogo_ = std::make_unique<ReplacedLogo>(shape);
    QImage picture(shape, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    const QString file = QDir(homePath()).filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(picture.save(file, "PNG"));
    for (const QString& canvas : {QStringLiteral("Logo1"), QStringLiteral("Logo2")}) {
        auto* place = find<QWidget>(canvas);
        ASSERT_TRUE(place);
        ASSERT_TRUE(dropFiles(place, {file}));
    }
    ASSERT_EQ(Variables::log1.size(), shape);
    ASSERT_EQ(Variables::log2.size(), shape);
}

// As the user does: the print settings window from the toolbar, "Guardar y Salir" on what it shows.
void PrintSweepTest::saveThePrintSettings()
{
    panel().toolbar()->findChild<QAction*>(QStringLiteral("ImpConfig"))->trigger();
    const QList<ConfigurarImpresion*> windows = panel().findChildren<ConfigurarImpresion*>();
    ASSERT_EQ(windows.size(), 1);
    auto* save = windows.first()->findChild<QPushButton*>(QStringLiteral("PushButton1"));
    ASSERT_TRUE(save);
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_EQ(scalar(QStringLiteral("SELECT img_etiquetas IS NOT NULL AS value FROM config WHERE ID = 1")), QStringLiteral("1"))
        << "the print settings were not saved";
}

// The practice's form, with the eight fields the prescription fills, where the program looks for
// it. The rows print side by side: each puts the same file in place whole, and none removes it.
void PrintSweepTest::putTheFormBesideTheProgram()
{
    std::vector<PdfTestFiles::FormField> fields;
    double top = 72;
    for (const char* name : {"ne_nota_receta", "paciente", "fecha", "edad", "peso", "talla", "temp", "direccion"}) {
        fields.push_back({QLatin1String(name), QRectF(72, top, 468, 60), true});
        top += 80;
    }
    const QString form = FormPrescription::formFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(form).path()));
    const QString written = form + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(PdfTestFiles::writeForm(written, fields));
    ASSERT_EQ(std::rename(QFile::encodeName(written).constData(), QFile::encodeName(form).constData()), 0);
}

void PrintSweepTest::openPage()
{
    switch (layout().kind) {
    case Kind::History:
        app().Especialidad = layout().choice;
        openFromPatientList(PatientId, PageIndex::HistoriaClinica);
        break;
    case Kind::Note:
        execute(QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha) VALUES (1, 1, ?, '2026-03-15')"),
                {PatientId});
        app().Especialidad = layout().choice;
        openFromPatientList(PatientId, PageIndex::Notas);
        break;
    case Kind::Prescription:
        execute(QStringLiteral("INSERT INTO receta (re_ID, re_IDn, paciente_ID, re_fecha, re_hora) "
                               "VALUES (1, 1, ?, '2026-03-15 09:00:00', '9:00')"),
                {PatientId});
        app().Especialidad = 1;
        openFromPatientList(PatientId, PageIndex::Recetas);
        find<RecordList>(QStringLiteral("ListboxRecetas"))->selectRowByTag(QVariant(qint64(1)));
        click(QStringLiteral("SegmentedControlRecetasImp"), layout().paper);
        click(QStringLiteral("SegmentedControlRecetas"), layout().treatment ? 1 : 0);
        app().ImpresionReceta_nombre = QLatin1String(layout().code);
        break;
    case Kind::Imaging: {
        QMap<QString, QVariant> pictures;
        if (GetParam().settings.pictures == Pictures::EverySlot) {
            // Landscape and portrait pictures, one in every slot.
            for (int slot = 1; slot <= PictureSlots; ++slot) {
                const QSize size = SlotPictures[slot % 2];
                pictures.insert(QStringLiteral("img_foto%1").arg(slot), encodedPicture(size.width(), size.height(), "JPEG"));
            }
        }
        QString columns = QStringLiteral("img_ID, img_IDn, paciente_ID, img_creacion");
        QString values = QStringLiteral("1, 1, ?, '2026-03-15'");
        QVariantList bound{PatientId};
        for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture) {
            columns += QStringLiteral(", ") + picture.key();
            values += QStringLiteral(", ?");
            bound << picture.value();
        }
        execute(QStringLiteral("INSERT INTO imagenes (%1) VALUES (%2)").arg(columns, values), bound);
        app().Especialidad = 1;
        openFromPatientList(PatientId, PageIndex::Imagenes);
        // Printed as the user sees it: once the pictures read away from the window have arrived.
        EXPECT_TRUE(QTest::qWaitFor([this] {
            const QList<PictureSlotCanvas*> slotCanvases = panel().imagenes().findChildren<PictureSlotCanvas*>();
            return std::none_of(slotCanvases.begin(), slotCanvases.end(), [](const PictureSlotCanvas* canvas) {
                return canvas->shows() == PictureSlotCanvas::Shows::Nothing;
            });
        }));
        click(QStringLiteral("SegmentedControlFotos"), layout().choice);
        break;
    }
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
        break;
    case Kind::CustomRecord:
        app().Especialidad = layout().choice;
        openFromPatientList(PatientId, PageIndex::HistoriaClinica);
        break;
    case Kind::PrenatalSheet: {
        app().Especialidad = layout().choice;
        openFromPatientList(PatientId, PageIndex::HistoriaClinica);
        QTest::mouseClick(find<QPushButton>(QStringLiteral("PushButton2")), Qt::LeftButton);
        const QList<ControlPrenatal*> windows = SecondaryWindows::open<ControlPrenatal>(QStringLiteral("ControlPrenatal"));
        ASSERT_EQ(windows.size(), 1);
        prenatalSheet_ = windows.first();
        break;
    }
    }
}

QList<PrintSweep::Field> PrintSweepTest::fillAndPrint(Filling filling)
{
    QFile::remove(printed());
    // The last period that the pregnancy switches date before they answer "Si".
    const QList<QPair<QString, QString>> lastPeriods{{QStringLiteral("hc_fur"), QStringLiteral("10/01/2026")},
                                                     {QStringLiteral("ne_fur"), QStringLiteral("10/01/2026")}};
    // The row's count of lines goes with its own filling; the places keep two lines each.
    const int lines = filling == GetParam().filling ? GetParam().lines : 0;
    QList<PrintSweep::Field> fields;
    switch (layout().kind) {
    case Kind::History:
        fields = PrintSweep::fill({.widget = &panel().historia(),
                                   .sectionBars = {QStringLiteral("SegmentedControl1"), QStringLiteral("SegmentedControlP")},
                                   .revealButtons = {QStringLiteral("PushButtonMostrarDrogas")},
                                   .typedFirst = lastPeriods,
                                   .lines = lines},
                                  filling);
        pressIcon(&panel(), QStringLiteral("Canvas94"));
        break;
    case Kind::Note:
        fields = PrintSweep::fill({.widget = &panel().notas(),
                                   .sectionBars = {QStringLiteral("SegmentedControlNE"), QStringLiteral("SegmentedControlNE1"),
                                                   QStringLiteral("SegmentedControlNEEXP")},
                                   .typedFirst = lastPeriods,
                                   .lines = lines},
                                  filling);
        pressIcon(&panel(), QStringLiteral("Canvas80"));
        break;
    case Kind::Prescription:
        if (!layout().treatment && filling != Filling::Nothing)
            fields += storeDrugLines(filling, lines);
        fields += PrintSweep::fill(
            {.widget = &panel().recetas(),
             .leftAlone = {QStringLiteral("SegmentedControlRecetasImp"), QStringLiteral("SegmentedControlRecetas")},
             .lines = lines},
            filling);
        pressIcon(&panel(), QStringLiteral("Canvas86"));
        break;
    case Kind::Imaging:
        // The selector of the report's sub-pages leads to capture and ultrasound, which print apart.
        fields = PrintSweep::fill(
            {.widget = &panel().imagenes(),
             .leftAlone = {QStringLiteral("SegmentedControlFotos"), QStringLiteral("SegmentedControlImagenes")},
             .lines = lines},
            filling);
        pressIcon(&panel(), QStringLiteral("Canvas92"));
        break;
    case Kind::Document:
        fields = PrintSweep::fill(
            {.widget = &panel().documentos(), .leftAlone = {QStringLiteral("SegmentedControlDocumentos")}, .lines = lines},
            filling);
        pressIcon(&panel(), QStringLiteral("Canvas120"));
        break;
    case Kind::CustomRecord: {
        auto* record = find<ContainerDatos>(QStringLiteral("Main1"));
        for (int menu = 1; menu <= 6; ++menu) {
            pressIcon(record, QStringLiteral("LabelMenu%1").arg(menu));
            // The tick of a text answer, the option that asks for an explanation, a rating.
            fields += PrintSweep::fill({.widget = record,
                                        .leftAlone = {QStringLiteral("CheckBoxImpresion")},
                                        .choiceIcons = {QStringLiteral("CanvasCheck"), QStringLiteral("CanvasCheck3"),
                                                        QStringLiteral("Canvas4")},
                                        .firstNumber = 100 * menu,
                                        .lines = lines},
                                       filling);
        }
        scriptedDialogs().expectPrintDialog(false);
        pressIcon(record, QStringLiteral("Canvas123"));
        break;
    }
    case Kind::PrenatalSheet:
        if (!prenatalSheet_)
            break;
        fields = PrintSweep::fill(
            {.widget = prenatalSheet_, .leftAlone = {QStringLiteral("CheckBoxImpresion")}, .lines = lines}, filling);
        scriptedDialogs().expectPrintDialog(false);
        pressIcon(prenatalSheet_, QStringLiteral("Canvas1"));
        break;
    }
    return fields;
}

QStringList PrintSweepTest::formFaults(const QList<PrintSweep::Field>& fields)
{
    const QString copy = printed();
    if (desktop().openedFiles() != QStringList{copy})
        return {QStringLiteral("the form was not opened in the viewer, but: %1")
                    .arg(desktop().openedFiles().join(QLatin1Char(' ')))};
    const PdfReadBack form(copy);
    if (!form.isValid())
        return {QStringLiteral("the filled form cannot be read")};
    QStringList texts;
    for (const char* name : {"ne_nota_receta", "paciente", "fecha", "edad", "peso", "talla", "temp", "direccion"})
        texts << form.fieldText(QLatin1String(name));
    QStringList faults = PrintSweep::missingOrRepeatedInForm(texts, fields);
    if (GetParam().filling == Filling::Marks)
        faults += PrintSweep::marksLost(texts.join(QLatin1Char(' ')), fields);
    if (!form.fieldText(QStringLiteral("paciente")).contains(surnames_))
        faults << QStringLiteral("the patient field holds \"%1\"").arg(form.fieldText(QStringLiteral("paciente")).left(40));
    return faults;
}

TEST_P(PrintSweepTest, EveryChoiceAndTypedLinePrintsOnceInTheLayoutsOrderClearOfEveryOtherWordAndTheEdges)
{
    const Filling filling = GetParam().filling;
    ASSERT_NO_FATAL_FAILURE(openPage());
    // The layout's places, from the same controls filled with two lines each.
    const bool ordered = filling != Filling::Nothing && !layout().form();
    QList<PrintSweep::Field> placedFields;
    const QString places = printed() + QStringLiteral(".places.pdf");
    if (ordered) {
        placedFields = fillAndPrint(Filling::TwoLines);
        QFile::remove(places);
        ASSERT_TRUE(QFile::copy(printed(), places)) << "the fields filled with two lines each printed nothing";
    }
    // Two lines each are the places themselves.
    const QList<PrintSweep::Field> typed = filling == Filling::TwoLines && ordered ? placedFields : fillAndPrint(filling);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(filling == Filling::Nothing || !typed.isEmpty()) << "nothing to type on the page";
    const bool modeC = GetParam().settings.letterhead == LetterheadMode::C;
    QList<PrintSweep::Field> printable;
    for (const PrintSweep::Field& field : typed) {
        const bool leftOut = std::any_of(std::begin(LeftOutOnPurpose), std::end(LeftOutOnPurpose), [&](const LeftOut& entry) {
            return QLatin1String(layout().name).startsWith(QLatin1String(entry.layout))
                && QString::fromLatin1(entry.fields).split(QLatin1Char(' ')).contains(field.name)
                && (modeC || !entry.onlyInLetterheadC);
        });
        const bool notOnTheForm = layout().form() && field.typed && !FormControls.contains(field.name);
        if (!leftOut && !notOnTheForm)
            printable << field;
    }
    if (layout().form()) {
        const QStringList faults = formFaults(printable);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        return;
    }
    const PdfReadBack pdf(printed());
    ASSERT_TRUE(pdf.isValid()) << "nothing printed to " << layout().file;

    QStringList faults = PrintSweep::missingOrRepeated(pdf, printable);
    if (ordered) {
        const PdfReadBack placesPdf(places);
        faults += PrintSweep::outOfOrder(placesPdf, placedFields, pdf, printable);
        const QStringList closingFields = layout().halfLetter("REC0010") ? QStringList{PadAppointment} : QStringList{};
        faults += PrintSweep::closingBlocksAstray(placesPdf, placedFields, pdf, printable, ClosingTexts, closingFields);
        faults += PrintSweep::signedBeforeTheEnd(placesPdf, placedFields, pdf, printable, ClosingTexts.first());
        faults += PrintSweep::labelsRepeated(placesPdf, placedFields, pdf, patientName());
        faults += PrintSweep::labelsApart(placesPdf, placedFields, pdf, printable, patientName());
    }
    faults += PrintSweep::closingBlocksAlone(pdf, ClosingTexts, patientName(), SlotPictures);
    faults += PrintSweep::emptyPages(pdf, patientName(), SlotPictures);
    if (filling == Filling::Marks)
        faults += PrintSweep::marksLost(pdf.allText(), printable);
    faults += PrintSweep::overlappingWords(pdf);
    faults += PrintSweep::wordsNearTheEdges(pdf);
    faults += PrintSweep::belowTheFooterRule(pdf);
    // A further page names the patient where the first page does; a first page naming none tells
    // nothing of where the template leaves room.
    if (GetParam().settings.letterhead == LetterheadMode::M && layout().laysTheTemplate()
        && layout().namesThePatientOnPage1())
        faults += PrintSweep::aboveTheFirstPage(pdf);
    faults += PrintSweep::pagesLeftBlank(pdf, printable);
    faults += PrintSweep::pagesWithoutThePatient(pdf, surnames_.section(QLatin1Char(' '), -1));
    // The row prints the name it means to.
    const int nameLines = layout().namesThePatientOnPage1() ? int(GetParam().settings.name) + 1 : 0;
    if (const int lines = PrintSweep::linesNaming(pdf, surnames_); lines < nameLines)
        faults << QStringLiteral("the patient's name takes %1 lines on page 1, not %2").arg(lines).arg(nameLines);
    const QString report = QStringLiteral("%1 fields typed, %2 pages\n").arg(typed.size()).arg(pdf.pageCount())
        + faults.join(QLatin1Char('\n'));
    EXPECT_TRUE(faults.isEmpty()) << report.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, PrintSweepTest, ::testing::ValuesIn(rows()), rowName);
INSTANTIATE_TEST_SUITE_P(EveryPageBreak, PrintSweepTest, ::testing::ValuesIn(pageBreakRows()), rowName);

} // namespace
