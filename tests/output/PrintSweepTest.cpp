#include "EncodedPicture.h"
#include "PdfReadBack.h"
#include "PdfTestFiles.h"
#include "PrintSweep.h"
#include "SecondaryWindows.h"
#include "SignedInTest.h"
#include "SilentMoviePlayers.h"

#include "app/App.h"
#include "app/FontInstaller.h"
#include "app/Pictures.h"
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
#include "prescriptions/RecetasPage.h"
#include "records/ContainerDatos.h"
#include "settings/ConfigurarImpresion.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <memory>

// Every printout kind and layout of a new practice, printed through its print icon with every
// choice of its page made and every typed control filled, and read back: every typed line prints
// once and in order, the fields keep the layout's order across each other, no word covers another,
// none comes within 18 points of a page's edge, and every further page names the patient. Each
// layout prints every filling in the practice's first settings, and a long filling in each setting
// it reads: the letterhead modes, a narrow and a wide logo, saved print settings, pictures.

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

    // Letter paper prints the letter layout whatever the code; the pad carries its own letterhead
    // and the custom record none.
    bool readsLetterheadMode() const
    {
        return kind != Kind::CustomRecord && !(kind == Kind::Prescription && paper == 0 && code == std::string_view("REC0010"));
    }
    bool readsPrintSettings() const
    {
        const bool coordinate = code == std::string_view("REC0012") || code == std::string_view("REC0013");
        return kind == Kind::Imaging || (kind == Kind::Prescription && paper == 0 && coordinate)
            || (kind == Kind::Document && coordinate);
    }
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

// A setting the practice chooses that a layout reads.
enum class Setting {
    FirstSettings,      // a new practice's: letterhead mode "C", the application's logo, print settings never saved
    LetterheadM,        // sheets over the page template of the data folder
    LetterheadNM,       // sheets with a printed letterhead
    NarrowLogo,         // a logo taller than wide, and the practice's logos of that shape
    WideLogo,           // a banner logo, and the practice's logos of that shape
    SavedPrintSettings, // the print settings saved through the print settings window as it shows them
    Pictures            // an imaging report with every picture slot filled
};

struct Row {
    const Layout* layout;
    Filling filling;
    Setting setting;
};

// Every filling in the first settings; in every other setting a layout reads, the long lines,
// which run past the places the layout gives its items.
std::vector<Row> rows()
{
    std::vector<Row> all;
    for (const Layout& layout : Layouts) {
        for (Filling filling : {Filling::AFewLines, Filling::Lines, Filling::LongWord, Filling::Marks, Filling::Nothing}) {
            // A prescription of drug lines without any prints nothing, and says so.
            if (filling != Filling::Nothing || layout.kind != Kind::Prescription || layout.treatment)
                all.push_back({&layout, filling, Setting::FirstSettings});
        }
        std::vector<Setting> settings{Setting::NarrowLogo, Setting::WideLogo};
        if (layout.readsLetterheadMode())
            settings.insert(settings.end(), {Setting::LetterheadM, Setting::LetterheadNM});
        if (layout.readsPrintSettings())
            settings.push_back(Setting::SavedPrintSettings);
        if (layout.kind == Kind::Imaging)
            settings.push_back(Setting::Pictures);
        for (Setting setting : settings)
            all.push_back({&layout, Filling::Lines, setting});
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

constexpr int PatientId = 7;
// An ordinary long name on the lines rows; on the long-word rows, a name of 199 characters.
const QString Surnames = QStringLiteral("Hernández-Montealegre Pérez");
const QString FirstNames = QStringLiteral("María Fernanda");
// With the first names, 199 characters.
const QString LongestSurnames = QStringLiteral("Ordóñez Íñiguez ").repeated(11) + QStringLiteral("Villegas");
// A combining accent and an emoji the installed faces have, in the name of the Marks rows.
const QString MarkedFirstNames = QStringLiteral("Jose\u0301 \U0001F600 María");
// The page templates of letterhead mode "M" carry no word: where a practice's letterhead stands on
// them is its own, and the coordinate layouts put their items where its print settings say.
const QString TemplateWord;
constexpr int PictureSlots = 10;

const char* fillingName(Filling filling)
{
    switch (filling) {
    case Filling::TwoLines: return "TwoLines";
    case Filling::AFewLines: return "AFewLines";
    case Filling::Lines: return "Lines";
    case Filling::LongWord: return "LongWord";
    case Filling::Marks: return "EmojiAndAccents";
    case Filling::Nothing: return "NothingTyped";
    }
    return "";
}

const char* settingName(Setting setting)
{
    switch (setting) {
    case Setting::FirstSettings: return "";
    case Setting::LetterheadM: return "_LetterheadM";
    case Setting::LetterheadNM: return "_LetterheadNM";
    case Setting::NarrowLogo: return "_NarrowLogo";
    case Setting::WideLogo: return "_WideLogo";
    case Setting::SavedPrintSettings: return "_SavedPrintSettings";
    case Setting::Pictures: return "_Pictures";
    }
    return "";
}

std::string rowName(const ::testing::TestParamInfo<Row>& info)
{
    return std::string(info.param.layout->name) + fillingName(info.param.filling) + settingName(info.param.setting);
}

// The application's logo sizes the layouts' text boxes; the build supplies it. A row that tries
// another shape puts that picture in its place for the row, as another build would have it.
class ReplacedLogo {
public:
    explicit ReplacedLogo(QSize size)
        : saved_(logo())
    {
        QPixmap replacement(size);
        replacement.fill(Qt::darkCyan);
        logo() = replacement;
    }
    ~ReplacedLogo() { logo() = saved_; }
    ReplacedLogo(const ReplacedLogo&) = delete;
    ReplacedLogo& operator=(const ReplacedLogo&) = delete;

private:
    // The loaded picture is one cached object that every caller shares.
    static QPixmap& logo() { return const_cast<QPixmap&>(Pictures::logo()); }

    QPixmap saved_;
};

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
                {PatientId, surnames_, GetParam().filling == Filling::Marks ? MarkedFirstNames : FirstNames});
        QString fontProblem;
        ASSERT_TRUE(FontInstaller::install(&fontProblem)) << fontProblem.toStdString();
        find<QCheckBox>(QStringLiteral("CheckBoxImpresion"))->setChecked(false);
        QFile::remove(printed());
        ASSERT_NO_FATAL_FAILURE(chooseSetting());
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

    void chooseSetting();
    void saveThePrintSettings();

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
    QList<PrintSweep::Field> storeDrugLines(Filling filling)
    {
        execute(QStringLiteral("DELETE FROM detalles_recetas WHERE id_receta = 1"));
        const PrintSweep::Field drugs = PrintSweep::filled(QStringLiteral("med"), 900, filling);
        const PrintSweep::Field uses = PrintSweep::filled(QStringLiteral("pres"), 901, filling);
        const QStringList drugLines = filling == Filling::LongWord ? drugs.tokens : PrintSweep::typedLines(900, filling);
        const QStringList useLines = filling == Filling::LongWord ? uses.tokens : PrintSweep::typedLines(901, filling);
        for (qsizetype line = 0; line < drugLines.size(); ++line)
            execute(QStringLiteral("INSERT INTO detalles_recetas (id_receta, med, pres) VALUES (1, ?, ?)"),
                    {drugLines[line], useLines[line]});
        return {drugs, uses};
    }

    // Opens the layout's page on the patient, with the layout, paper and contents the row prints.
    void openPage();
    // Makes every choice of the page, fills it and presses its print icon.
    QList<PrintSweep::Field> fillAndPrint(Filling filling);

    QString surnames_;

private:
    std::unique_ptr<platform::MoviePlayers> previousPlayers_;
    std::unique_ptr<ReplacedLogo> replacedLogo_;
    QPointer<ControlPrenatal> prenatalSheet_;
};

void PrintSweepTest::chooseSetting()
{
    switch (GetParam().setting) {
    case Setting::FirstSettings:
    case Setting::Pictures:
        break;
    case Setting::LetterheadM:
        for (const auto& [name, size] : {std::pair{"receta.pdf", PdfTestFiles::Letter}, std::pair{"formato_carta.pdf", PdfTestFiles::Letter},
                                         std::pair{"formato_media_carta.pdf", PdfTestFiles::HalfLetter}})
            ASSERT_TRUE(PdfTestFiles::writePages(QDir(dataFolder()).filePath(QLatin1String(name)), {TemplateWord}, size));
        break;
    case Setting::LetterheadNM:
        break;
    case Setting::NarrowLogo:
    case Setting::WideLogo: {
        const QSize shape = GetParam().setting == Setting::NarrowLogo ? QSize(200, 400) : QSize(1000, 100);
        replacedLogo_ = std::make_unique<ReplacedLogo>(shape);
        QImage practiceLogo(shape, QImage::Format_RGB32);
        practiceLogo.fill(Qt::darkBlue);
        Variables::log1 = practiceLogo;
        Variables::log2 = practiceLogo;
        break;
    }
    case Setting::SavedPrintSettings:
        saveThePrintSettings();
        break;
    }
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
        if (GetParam().setting == Setting::Pictures) {
            // Landscape and portrait pictures, one in every slot.
            for (int slot = 1; slot <= PictureSlots; ++slot)
                pictures.insert(QStringLiteral("img_foto%1").arg(slot),
                                slot % 2 ? encodedPicture(160, 90, "JPEG") : encodedPicture(60, 160, "JPEG"));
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
    // What the practice page would have set: the mode prints as the row chose it.
    const Setting setting = GetParam().setting;
    Variables::cen_membretado = setting == Setting::LetterheadM ? QStringLiteral("M")
        : setting == Setting::LetterheadNM                      ? QStringLiteral("NM")
                                                                : QStringLiteral("C");
}

QList<PrintSweep::Field> PrintSweepTest::fillAndPrint(Filling filling)
{
    QFile::remove(printed());
    // The last period that the pregnancy switches date before they answer "Si".
    const QList<QPair<QString, QString>> lastPeriods{{QStringLiteral("hc_fur"), QStringLiteral("10/01/2026")},
                                                     {QStringLiteral("ne_fur"), QStringLiteral("10/01/2026")}};
    QList<PrintSweep::Field> fields;
    switch (layout().kind) {
    case Kind::History:
        fields = PrintSweep::fill({.widget = &panel().historia(),
                                   .sectionBars = {QStringLiteral("SegmentedControl1"), QStringLiteral("SegmentedControlP")},
                                   .revealButtons = {QStringLiteral("PushButtonMostrarDrogas")},
                                   .typedFirst = lastPeriods},
                                  filling);
        pressIcon(&panel(), QStringLiteral("Canvas94"));
        break;
    case Kind::Note:
        fields = PrintSweep::fill({.widget = &panel().notas(),
                                   .sectionBars = {QStringLiteral("SegmentedControlNE"), QStringLiteral("SegmentedControlNE1")},
                                   .typedFirst = lastPeriods},
                                  filling);
        pressIcon(&panel(), QStringLiteral("Canvas80"));
        break;
    case Kind::Prescription:
        if (!layout().treatment && filling != Filling::Nothing)
            fields += storeDrugLines(filling);
        fields += PrintSweep::fill(
            {.widget = &panel().recetas(),
             .leftAlone = {QStringLiteral("SegmentedControlRecetasImp"), QStringLiteral("SegmentedControlRecetas")}},
            filling);
        pressIcon(&panel(), QStringLiteral("Canvas86"));
        break;
    case Kind::Imaging:
        // The selector of the report's sub-pages leads to capture and ultrasound, which print apart.
        fields = PrintSweep::fill(
            {.widget = &panel().imagenes(),
             .leftAlone = {QStringLiteral("SegmentedControlFotos"), QStringLiteral("SegmentedControlImagenes")}},
            filling);
        pressIcon(&panel(), QStringLiteral("Canvas92"));
        break;
    case Kind::Document:
        fields = PrintSweep::fill({.widget = &panel().documentos(), .leftAlone = {QStringLiteral("SegmentedControlDocumentos")}},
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
                                        .firstNumber = 100 * menu},
                                       filling);
        }
        scriptedDialogs().expectPrintDialog(false);
        pressIcon(record, QStringLiteral("Canvas123"));
        break;
    }
    case Kind::PrenatalSheet:
        if (!prenatalSheet_)
            break;
        fields = PrintSweep::fill({.widget = prenatalSheet_, .leftAlone = {QStringLiteral("CheckBoxImpresion")}}, filling);
        scriptedDialogs().expectPrintDialog(false);
        pressIcon(prenatalSheet_, QStringLiteral("Canvas1"));
        break;
    }
    return fields;
}

TEST_P(PrintSweepTest, EveryChoiceAndTypedLinePrintsOnceInTheLayoutsOrderClearOfEveryOtherWordAndTheEdges)
{
    const Filling filling = GetParam().filling;
    ASSERT_NO_FATAL_FAILURE(openPage());
    // The layout's places, from the same controls filled with two lines each.
    const bool ordered = filling != Filling::Nothing;
    QList<PrintSweep::Field> placedFields;
    const QString places = printed() + QStringLiteral(".places.pdf");
    if (ordered) {
        placedFields = fillAndPrint(Filling::TwoLines);
        QFile::remove(places);
        ASSERT_TRUE(QFile::copy(printed(), places)) << "the fields filled with two lines each printed nothing";
    }
    const QList<PrintSweep::Field> typed = fillAndPrint(filling);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(filling == Filling::Nothing || !typed.isEmpty()) << "nothing to type on the page";
    const bool modeC = GetParam().setting != Setting::LetterheadM && GetParam().setting != Setting::LetterheadNM;
    QList<PrintSweep::Field> printable;
    for (const PrintSweep::Field& field : typed) {
        const bool leftOut = std::any_of(std::begin(LeftOutOnPurpose), std::end(LeftOutOnPurpose), [&](const LeftOut& entry) {
            return QLatin1String(layout().name).startsWith(QLatin1String(entry.layout))
                && QString::fromLatin1(entry.fields).split(QLatin1Char(' ')).contains(field.name)
                && (modeC || !entry.onlyInLetterheadC);
        });
        if (!leftOut)
            printable << field;
    }
    const PdfReadBack pdf(printed());
    ASSERT_TRUE(pdf.isValid()) << "nothing printed to " << layout().file;

    QStringList faults = PrintSweep::missingOrRepeated(pdf, printable);
    if (ordered)
        faults += PrintSweep::outOfOrder(PdfReadBack(places), placedFields, pdf, printable);
    if (filling == Filling::Marks)
        faults += PrintSweep::marksLost(pdf, printable);
    faults += PrintSweep::overlappingWords(pdf);
    faults += PrintSweep::wordsNearTheEdges(pdf);
    faults += PrintSweep::pagesWithoutThePatient(pdf, surnames_.section(QLatin1Char(' '), -1));
    const QString report = QStringLiteral("%1 fields typed, %2 pages\n").arg(typed.size()).arg(pdf.pageCount())
        + faults.join(QLatin1Char('\n'));
    EXPECT_TRUE(faults.isEmpty()) << report.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, PrintSweepTest, ::testing::ValuesIn(rows()), rowName);

} // namespace
