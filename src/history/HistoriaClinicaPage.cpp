/*
 * Shows, saves, clears and prints one patient's clinical history, with the specialty in use
 * deciding which sections and columns take part. A read requested by PacientesMostrarHC ends in
 * showHistory, which fills the field groups, then the selectors and attachments, and only then
 * records the key in m_shownPatient. Saving compares that key with the current patient and stores
 * just the texts that differ from those last shown. Printing saves first and then reads the row
 * through a second reader, apart from the one used for display. Controls must be built before they
 * are bound, as binding finds them by name.
 */
#include "history/HistoriaClinicaPage.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "database/WritesWhileWindowDraws.h"
#include "history/AdultHistoryDocument.h"
#include "history/AttachmentFile.h"
#include "history/AttachmentSlots.h"
#include "history/BodyMeasureFields.h"
#include "history/ClinicalHistoryPrintouts.h"
#include "history/HistoryColumns.h"
#include "history/HistoryControls.h"
#include "history/LockStatus.h"
#include "history/SelectorField.h"
#include "mainwindow/Panel.h"
#include "patients/PatientColumnsRead.h"
#include "patients/PatientRow.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileChoosers.h"
#include "platform/SystemLog.h"
#include "pregnancy/HistoryPregnancy.h"
#include "records/ContainerDatos.h"
#include "settings/SpecialtyTable.h"
#include "valuelists/Valores.h"
#include "widgets/CaptionFont.h"
#include "widgets/IconButton.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TypingHold.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Pages of PagePanelHC.
enum HistoryPage : int {
    // The numbers are positions in PagePanelHC and have to follow the order in which the
    // constructor adds the pages. The assertion there checks only how many pages there are and
    // would not notice two that swapped places.
    Antecedents = 0,
    NonPathological = 1,
    Pathological = 2,
    Gynaecology = 3,
    Systems = 4,
    Examination = 5,
    Diagnoses = 6,
    // A blank page, left open by the constructor until the specialty layout opens a section or the
    // custom record.
    NoSections = 7,
    PaediatricHistory = 8,
    PaediatricDevelopment = 9,
    PaediatricFeeding = 10,
    CustomRecord = 11,
};

// Specialties whose adult history the page shows: gynaecology, general medicine, psychology.
bool isAdult(int specialty)
{
    // Ophthalmology is left out although it shares the vitals-to-treatment columns, so shownGroups
    // and PacientesLimpiar handle it separately.
    return specialty == 1 || specialty == 4 || specialty == 5;
}
constexpr int Ophthalmology = 2;
constexpr int Paediatrics = 3;
constexpr int Custom = 6;
// Applied when the record is built and again each time its page is opened, so a height it took on
// in between does not last.
constexpr int CustomRecordHeight = 598;

// The pages each section bar's segments open (SegmentedControl1 elements 0–2, SegmentedControlP).
const QList<int> SectionPages[] = {
    {Antecedents, NonPathological, Pathological, Gynaecology, Systems, Examination, Diagnoses},
    {Antecedents, Examination, Diagnoses},
    {Antecedents, NonPathological, Pathological, Systems, Examination, Diagnoses},
    {PaediatricHistory, PaediatricDevelopment, PaediatricFeeding},
};

} // namespace

HistoriaClinicaPage::HistoriaClinicaPage(Panel& panel, QWidget* parent)
    : PatientRecordPage(QStringLiteral("HistoriaClinicaPage"), QStringLiteral("Historia Clínica"), parent)
    , m_panel(panel)
    , m_historyRead(new PatientColumnsRead(app().QelDB, this))
    , m_typingHold(new TypingHold(this))
    , m_printRead(new PatientColumnsRead(app().QelDB, this))
{
    // Connected before any read is requested, because a read can deliver its rows before read()
    // returns.
    connect(m_historyRead, &PatientColumnsRead::arrived, this, &HistoriaClinicaPage::showHistory);
    connect(m_printRead, &PatientColumnsRead::arrived, this, &HistoriaClinicaPage::printHistory);
    auto* top = new QHBoxLayout;
    buildSectionBars(top);
    top->addStretch(1);
    auto* folio = new QVBoxLayout;
    m_folio = new QLabel(this);
    m_folio->setObjectName(QStringLiteral("PacienteFolio1"));
    m_folio->setAlignment(Qt::AlignCenter);
    m_folio->setWordWrap(true);
    QFont folioFont = m_folio->font();
    folioFont.setPointSize(12);
    m_folio->setFont(folioFont);
    folio->addWidget(m_folio);
    top->addLayout(folio);
    m_save = new IconButton(QStringLiteral("Canvas93"), Pictures::like(), QStringLiteral("Guardar"), this);
    m_save->setFixedSize(30, 30);
    connect(m_save, &IconButton::pressed, this, &HistoriaClinicaPage::PacientesGuardarHC);
    top->addWidget(m_save);
    m_print = new IconButton(QStringLiteral("Canvas94"), Pictures::imprimir_b(), QStringLiteral("Imprimir"), this);
    m_print->setFixedSize(30, 30);
    connect(m_print, &IconButton::pressed, this, &HistoriaClinicaPage::Canvas94_MouseDown);
    top->addWidget(m_print);
    contentLayout()->addLayout(top);

    m_pagePanelHC = new QStackedWidget(this);
    m_pagePanelHC->setObjectName(QStringLiteral("PagePanelHC"));
    for (QWidget* page : {buildAntecedentsPage(), buildNonPathologicalPage(), buildPathologicalPage(),
                          buildGynaecologyPage(), buildSystemsPage(), buildExaminationPage(), buildDiagnosesPage(),
                          new QWidget(this), buildPaediatricHistoryPage(), buildPaediatricDevelopmentPage(),
                          buildPaediatricFeedingPage(), buildCustomRecordPage()})
        m_pagePanelHC->addWidget(page);
    Q_ASSERT(m_pagePanelHC->count() == CustomRecord + 1);
    contentLayout()->addWidget(m_pagePanelHC, 1);

    // Every label of the sections is a caption; entry fields keep their own fonts.
    for (QLabel* label : m_pagePanelHC->findChildren<QLabel*>()) {
        // The custom record sets its own faces.
        if (!m_main1->isAncestorOf(label))
            CaptionFont::apply(label);
    }
    // The order of the next steps matters. Field groups, selectors and body measures look their
    // controls up by name, so the hidden fields have to exist first, and each group remembers its
    // controls' texts at the moment it is bound.
    buildHiddenFields();
    bindFieldGroups();
    bindSelectors();
    m_pregnancy = new HistoryPregnancy(*this, m_panel);
    connectBodyMeasures();
    registerSpecialtyLayout();
    m_pagePanelHC->setCurrentIndex(NoSections);
}

// The custom record stands on its own page at its own size; its blocks are placed by position.
QWidget* HistoriaClinicaPage::buildCustomRecordPage()
{
    auto* page = new QWidget(this);
    m_main1 = new ContainerDatos(page);
    m_main1->resize(m_main1->width(), CustomRecordHeight);
    // No layout manages the record, so the page reserves the room for it through its own minimum
    // size.
    page->setMinimumSize(m_main1->size());
    connect(this, &HistoriaClinicaPage::customRecordMenuChosen, m_main1, &ContainerDatos::showMenu);
    m_main1->setValueListEditorAvailable(true);
    connect(m_main1, &ContainerDatos::valueListEditorRequested, this, [](const QString& category) { Valores::open(category); });
    return page;
}

QWidget* HistoriaClinicaPage::findControl(const QString& name) const
{
    // The two family-history areas are returned from their stored pointers, whatever object names
    // they carry. Every other name goes to findChild, which searches all descendants and returns a
    // single match, so a control's object name has to be unique within the page.
    if (name == QStringLiteral("hc_ahf(0)"))
        return m_familyHistory[0];
    if (name == QStringLiteral("hc_ahf(1)"))
        return m_familyHistory[1];
    return findChild<QWidget*>(name);
}

QWidget* HistoriaClinicaPage::control(const char* name) const
{
    QWidget* widget = findControl(QLatin1String(name));
    // Meant for names written in the code: the assertion stops a debug build on a wrong one and is
    // compiled out of a release build. Names that come from callers go through shownText, which
    // throws instead.
    Q_ASSERT_X(widget, "HistoriaClinicaPage::control", name);
    return widget;
}

QString HistoriaClinicaPage::shownText(const QString& controlName) const
{
    const QWidget* widget = findControl(controlName);
    if (!widget)
        throw std::invalid_argument("the clinical history has no control " + controlName.toStdString());
    return HistoryControls::text(widget);
}

void HistoriaClinicaPage::bindFieldGroups()
{
    // Makes bindings without a value function, so each of these columns is read from its control's
    // text. Constructing the group takes the first snapshot, which makes the texts the controls
    // hold now the starting point for detecting changes.
    const auto group = [this](const QList<HistoryColumns::Pair>& pairs) {
        QList<ColumnBinding> bindings;
        for (const auto& [column, controlName] : pairs)
            bindings.append({QLatin1String(column), control(controlName)});
        return FieldGroup(bindings);
    };
    m_familyAndHabits = group(HistoryColumns::familyAndHabits());
    m_adultHistory = group(HistoryColumns::adultHistory());
    m_ophthalmology = group(HistoryColumns::ophthalmology());
    m_vitalsToTreatment = group(HistoryColumns::vitalsToTreatment());
    m_paediatrics = group(HistoryColumns::paediatrics());
}

void HistoriaClinicaPage::bindSelectors()
{
    const auto field = [this](const char* name) { return qobject_cast<QLineEdit*>(control(name)); };
    // Both casts give null for a widget of another class, and control() checks only that the name
    // exists. The first column of the table below therefore has to name segmented controls and the
    // other two line edits.
    const auto selector = [this](const char* name) { return qobject_cast<SegmentedControl*>(control(name)); };
    const struct {
        const char* selector;
        const char* value;
        const char* detail;
    } habits[] = {
        {"SegmentedControlAlcoholismo", "hc_alco_tx", "hc_alco_esp"},
        {"SegmentedControlTabaquismo", "hc_taba_tx", "hc_taba_esp"},
        {"SegmentedControlDrogas", "hc_drogas_tx", "hc_drogas_esp"},
        {"SegmentedControlCannabis", "hc_cannabis_tx", "hc_cannabis_esp"},
        {"SegmentedControlCocaina", "hc_cocaina_tx", "hc_cocaina_esp"},
        {"SegmentedControlEstimulantes", "hc_estimulantes_tx", "hc_estimulantes_esp"},
        {"SegmentedControlAlucinantes", "hc_alucinantes_tx", "hc_alucinantes_esp"},
        {"SegmentedControlInhalantes", "hc_inhalantes_tx", "hc_inhalantes_esp"},
        {"SegmentedControlBenzodiacepinas", "hc_benzodiacepinas_tx", "hc_benzodiacepinas_esp"},
        {"SegmentedControlAF", "hc_act_tx", "hc_act_esp"},
        {"SegmentedControlHabitacion", "hc_habitacion_tx", nullptr},
        {"SegmentedControlHigiene", "hc_higiene_tx", nullptr},
        {"SegmentedControlAlimentacion", "hc_alim_tx", nullptr},
        {"SegmentedControlInmunizaciones", "hc_inmu_tx", nullptr},
    };
    for (const auto& habit : habits) {
        // The last four habits have no field for details, so their selectors get a null pointer in
        // its place.
        m_habitSelectors.append(new SelectorField(selector(habit.selector), field(habit.value),
                                                  habit.detail ? field(habit.detail) : nullptr, {}, this));
    }

    // A click on the pregnancy switch keeps the patient's pregnancy record (HistoryPregnancy);
    // the selector only shows the answer the history holds.
    auto* pregnancy = new SelectorField(selector("SegmentedControlHCEmbarazo"), field("hc_embarazo"), nullptr, {}, this);
    pregnancy->ignoreClicks();
    // hc_inf_etapa and hc_inf_tratamiento each appear twice: as controls that go with the
    // infertility selector, and as the value fields of their own selectors. Renaming one of them
    // means changing both places.
    m_gynaecologySelectors = {
        pregnancy,
        new SelectorField(selector("SegmentedControlMenopausia"), field("hc_menopausia"), nullptr,
                          {control("hc_menopausia_edad")}, this),
        new SelectorField(selector("SegmentedControlInfertilidad"), field("hc_inf"), nullptr,
                          {control("hc_inf_etapa"), control("hc_inf_tratamiento")}, this),
        new SelectorField(selector("SegmentedControlEtapa"), field("hc_inf_etapa"), nullptr, {}, this),
        new SelectorField(selector("SegmentedControlTratamiento"), field("hc_inf_tratamiento"), nullptr, {}, this),
    };
}

// The body-mass index and waist-hip ratio follow their measures while both of a pair are given.
void HistoriaClinicaPage::connectBodyMeasures()
{
    // The fields are handed over by position and all have the same type, so two that were swapped
    // would still compile and the indexes would be computed from the wrong measures.
    const auto field = [this](const char* name) { return qobject_cast<QLineEdit*>(control(name)); };
    BodyMeasureFields::follow({field("hc_peso"), field("hc_talla"), field("hc_imc"), field("hc_cintura"),
                               field("hc_cadera"), field("hc_icc")},
                              1, this);
}

void HistoriaClinicaPage::registerSpecialtyLayout()
{
    SpecialtyTable& layout = m_panel.specialtyLayout();
    // Codes 1 to 6: gynaecology, ophthalmology, paediatrics, general medicine, psychology, custom.
    const SpecialtyTable::Row<bool> barShown[] = {
        {true, false, false, false, false, false},
        {false, true, false, false, false, false},
        {false, false, false, true, true, false},
        {false, false, true, false, false, false},
    };
    // Bar n takes row n of the table, and the position within a row is the specialty code less
    // one. General medicine, code 4, finds true only in the third row and so shows bar 2.
    for (int bar = 0; bar < 4; ++bar)
        layout.addVisibility(m_sectionBars[bar], barShown[bar]);
    for (IconButton* icon : {m_save, m_print})
        layout.addVisibility(icon, {true, true, true, true, true, false});
    layout.addVisibility(m_mostrarDrogas, {false, false, false, false, true, false});
    layout.addPage(m_pagePanelEsp, {0, 1, 0, 0, 0, std::nullopt});
    // The number per specialty indexes both m_sectionBars and SectionPages: code 3 gives bar 3,
    // codes 4 and 5 share bar 2, and -1 sends the custom specialty to its own record. The numbers
    // have to agree with barShown, or the page would follow the segments of a hidden bar.
    layout.add<int>({0, 1, 3, 2, 2, -1}, [this](const int& bar) {
        if (bar < 0) {
            m_pagePanelHC->setCurrentIndex(CustomRecord);
            m_main1->resize(m_main1->width(), CustomRecordHeight);
            m_main1->Obtener();
        } else
            openFirstSectionUnlessShown(bar);
    });
}

// Coming back to the page keeps the section the user was on while the specialty offers it.
void HistoriaClinicaPage::openFirstSectionUnlessShown(int specialtyBar)
{
    SegmentedControl* bar = m_sectionBars[specialtyBar];
    const int segment = bar->selectedIndex();
    // The four bars share one stack, so a bar can still have a segment selected from earlier while
    // the stack shows another page. On bar 2, segment 3 stands for Systems, page 4; if the stack
    // is on Gynaecology, page 3, the test fails and the first section opens. A segment outside the
    // list gives -1, which matches no page.
    if (segment >= 0 && SectionPages[specialtyBar].value(segment, -1) == m_pagePanelHC->currentIndex())
        return;
    bar->select(0);
    showSection(specialtyBar, 0);
}

void HistoriaClinicaPage::showSection(int specialtyBar, int segment)
{
    // A segment of -1, meaning none selected, or one past the list leaves the page as it is. On
    // bar 1, segment 1 opens Examination, page 5.
    if (segment >= 0 && segment < SectionPages[specialtyBar].size())
        m_pagePanelHC->setCurrentIndex(SectionPages[specialtyBar][segment]);
}

QList<FieldGroup*> HistoriaClinicaPage::shownGroups()
{
    // Display and save both walk this list. Code 4 gets habits, adult history and vitals, code 2
    // gets ophthalmology and vitals, code 3 gets paediatrics, and the custom specialty gets an
    // empty list. PacientesLimpiar names its groups itself, so a new group has to be added there
    // too.
    QList<FieldGroup*> groups;
    const int specialty = app().Especialidad;
    if (isAdult(specialty))
        groups << &m_familyAndHabits << &m_adultHistory;
    if (specialty == Ophthalmology)
        groups << &m_ophthalmology;
    if (isAdult(specialty) || specialty == Ophthalmology)
        groups << &m_vitalsToTreatment;
    if (specialty == Paediatrics)
        groups << &m_paediatrics;
    return groups;
}

void HistoriaClinicaPage::PacientesMostrarHC(const QString& id)
{
    if (id.isEmpty())
        return;
    // The key is read along with the data so that showHistory can tell whose row arrived. The loop
    // adds the attachment columns doc1n, doc2n and so on, up to AttachmentSlots::Count.
    QStringList columns{QStringLiteral("paciente_ID")};
    for (int slot = 1; slot <= AttachmentSlots::Count; ++slot)
        columns << QStringLiteral("doc%1n").arg(slot);
    QList<QWidget*> fields;
    for (const FieldGroup* group : shownGroups()) {
        for (const ColumnBinding& binding : group->bindings()) {
            columns << binding.column;
            fields << binding.control;
        }
    }
    // Until the history arrives the page holds no one's history the user could type into.
    m_shownPatient.clear();
    // Fields still held by an earlier read are enabled first. holdFields takes only enabled
    // fields, so the held list is then built afresh for this request.
    releaseFields();
    m_historyRead->read(id, columns);
    // When the row came at once, showHistory has already run inside read(). Holding the fields
    // after that would leave them disabled with no arrival to release them. For the same reason
    // m_shownPatient is cleared before the read and not after it.
    if (m_historyRead->pending())
        holdFields(fields);
}

void HistoriaClinicaPage::holdFields(const QList<QWidget*>& fields)
{
    for (QWidget* field : fields) {
        // A field disabled for another reason is not recorded, so releaseFields does not enable it
        // by mistake. A control bound to two columns is recorded once, because it is already
        // disabled the second time.
        if (field->isEnabled()) {
            field->setEnabled(false);
            m_heldFields.append(field);
        }
    }
    m_typingHold->hold(m_heldFields);
}

void HistoriaClinicaPage::releaseFields()
{
    for (QWidget* field : std::as_const(m_heldFields))
        field->setEnabled(true);
    // With the list emptied, a further call does nothing, so showing, arrival and clearing can
    // each call this without knowing whether anything is held.
    m_heldFields.clear();
}

void HistoriaClinicaPage::showHistory(const QueryRows& rows)
{
    releaseFields();
    if (!rows.read()) {
        m_typingHold->drop();
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + rows.errorMessage);
        return;
    }
    // No row for the key: the page keeps what it showed rather than blanks the user could save.
    const QString id = rows.rows.value(0).value(rows.columnIndex(QStringLiteral("paciente_ID")));
    // The same test turns away a row that arrives after the user moved to another patient.
    // m_shownPatient was emptied when the read was requested, so a save after either case writes
    // nothing.
    if (rows.rows.isEmpty() || id != Variables::mCurrentPacienteID) {
        m_typingHold->drop();
        return;
    }
    // The groups go first, because the selectors then take their answers from the value fields the
    // groups have just filled.
    for (FieldGroup* group : shownGroups())
        group->show(rows);
    if (isAdult(app().Especialidad)) {
        for (SelectorField* selector : m_habitSelectors)
            selector->showValue();
        for (SelectorField* selector : m_gynaecologySelectors)
            selector->showValue();
    }
    m_attachments->showRecordReadApart(rows, id.toLongLong(), m_historyRead->readsApart());
    m_shownPatient = id;
    // The held typing is let go last, after the groups have filled the fields and remembered their
    // texts. It then counts as the user's change; released earlier, it would be overwritten by the
    // stored values.
    m_typingHold->release();
}

void HistoriaClinicaPage::EmbarazoHC()
{
    m_pregnancy->EmbarazoHC();
}

bool HistoriaClinicaPage::PacientesGuardarHC()
{
    // The lock label is refreshed on each call, even when the checks below find nothing to store.
    // Without a text from LockStatus the label stays as it was.
    if (const std::optional<QString> lock = LockStatus::labelText(m_panel.state().strCreacion, platform::clock().now()))
        m_folio->setText(*lock);

    const QString id = Variables::mCurrentPacienteID;
    // The page holds another patient's history (or none): storing it here would mix records.
    if (id.isEmpty() || id != m_shownPatient)
        return true;
    // A row of the key alone: the update writes only what changed, never reading the photo.
    std::optional<RecordSet> row = PatientRow::editable(app().QelDB, id);
    // No row object means the database failed, which is reported and returned as false. A row
    // object past its last row means the patient is gone, which counts as nothing to store.
    if (!row) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + app().QelDB.ErrorMessage());
        return false;
    }
    if (row->AfterLastRow())
        return true; // deleted since it was shown

    const QList<FieldGroup*> groups = shownGroups();
    // Edit mode has to come before the groups assign their columns, and nothing reaches the
    // database until Update() below.
    row->Edit();
    for (const FieldGroup* group : groups)
        group->store(*row);
    // The engine writes the row whole, a camera's photo with it: longer than a frame.
    const bool stored = storeWhileWindowDraws(app().QelDB, [&] { return row->Update(); });
    row->Close();
    if (!stored) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + app().QelDB.ErrorMessage());
        return false;
    }
    // Done only after a successful write. After a refused one the groups keep their old snapshots,
    // so the user's edits still count as changed and the next save tries them again.
    for (FieldGroup* group : groups)
        group->acceptStored();
    return true;
}

void HistoriaClinicaPage::PacientesLimpiar()
{
    // The pending read is cancelled before anything is emptied, so that a late row cannot fill the
    // cleared page.
    m_historyRead->cancel();
    releaseFields();
    m_typingHold->drop();
    const int specialty = app().Especialidad;
    if (isAdult(specialty)) {
        m_familyAndHabits.clear();
        m_adultHistory.clear();
        m_vitalsToTreatment.clear();
        m_attachments->clear();
        // The group above has already blanked the value fields; the selectors are cleared on top
        // of that so that their segments follow.
        for (SelectorField* selector : m_habitSelectors)
            selector->clear();
        for (SelectorField* selector : m_gynaecologySelectors)
            selector->clear();
    } else if (specialty == Ophthalmology) {
        m_ophthalmology.clear();
        m_vitalsToTreatment.clear();
        m_attachments->clear();
    } else if (specialty == Paediatrics) {
        m_paediatrics.clear();
    }
    // With no patient recorded, PacientesGuardarHC returns before it opens a row, so the blanks
    // left here cannot be stored over anyone's history.
    m_shownPatient.clear();
}

void HistoriaClinicaPage::ManusContainers()
{
    if (app().Especialidad != Custom)
        return;
    int menu = 0;
    // Only the exact texts "1" to "6" count: "3" gives menu 3, while "7", "03" or an empty text
    // leaves 0, for which the record stays empty.
    for (int candidate = 1; candidate <= 6 && menu == 0; ++candidate) {
        if (Variables::menu_contenedor == QString::number(candidate))
            menu = candidate;
    }
    emit customRecordMenuChosen(menu);
}

bool HistoriaClinicaPage::storeShown()
{
    return PacientesGuardarHC();
}

void HistoriaClinicaPage::openForCurrentPatient()
{
    // With no current patient the first call returns at once, but the second still runs, so the
    // custom record is told its menu either way.
    PacientesMostrarHC(Variables::mCurrentPacienteID);
    ManusContainers();
}

QString HistoriaClinicaPage::shownHeight() const
{
    // An empty key is tested on its own, because two empty keys would otherwise compare as equal
    // and let through a height that belongs to no one.
    if (m_shownPatient.isEmpty() || m_shownPatient != Variables::mCurrentPacienteID)
        return QString();
    return HistoryControls::text(control("hc_talla"));
}

std::optional<CarriedVitals> HistoriaClinicaPage::vitalsToCarry() const
{
    const auto text = [this](const char* name) { return HistoryControls::text(control(name)); };
    // Taken from the controls as they stand, unsaved edits included. The optional is always filled
    // here, and a blank field comes as an empty text.
    return CarriedVitals{text("hc_ta1"), text("hc_ta2"), text("hc_temp"), text("hc_peso")};
}

std::optional<QString> HistoriaClinicaPage::currentPatientHeight() const
{
    if (Variables::mCurrentPacienteID.isEmpty())
        return QString();
    if (m_shownPatient == Variables::mCurrentPacienteID)
        return HistoryControls::text(control("hc_talla"));
    std::optional<RecordSet> row = app().QelDB.SQLSelect(QStringLiteral("SELECT hc_talla FROM paciente WHERE paciente_ID = ?"),
                                                         {Variables::mCurrentPacienteID});
    // No value means the query failed; an empty text means there is no current patient, no such
    // row or no height. Callers have to keep the two apart.
    if (!row)
        return std::nullopt;
    return row->AfterLastRow() ? QString() : row->Text(QStringLiteral("hc_talla"));
}

// The save comes first so that the row read for the printout holds what the page shows, and
// printing continues in printHistory when the columns arrive. PacientesGuardarHC also returns true
// when there was nothing to store, and the printout goes ahead then as well.
void HistoriaClinicaPage::Canvas94_MouseDown()
{
    if (Variables::mCurrentPacienteID.isEmpty())
        return;
    // A failed save has shown its message and keeps the page as shown; nothing is printed.
    if (!storeWhileWindowDraws(app().QelDB, [this] { return PacientesGuardarHC(); }))
        return;
    // The studies the printout takes from the row may lie past a camera's photo.
    m_printRead->read(Variables::mCurrentPacienteID, AdultHistoryDocument::patientColumns() << QStringLiteral("paciente_ID"));
}

void HistoriaClinicaPage::printHistory(const QueryRows& rows)
{
    const int key = rows.columnIndex(QStringLiteral("paciente_ID"));
    // An answer without rows has no key to compare and passes on, to be printed with empty studies
    // or none.
    if (!rows.rows.isEmpty() && rows.rows.first().value(key) != Variables::mCurrentPacienteID)
        return; // the page shows another patient by now
    // A row gone since gives empty studies; one that could not be read, none.
    std::optional<QHash<QString, QString>> columns;
    if (rows.read()) {
        // Creating the empty hash before the loop is what sets a row that is gone apart from a
        // failed read, which leaves the optional without a value.
        columns.emplace();
        for (int n = 0; n < rows.columns.size() && !rows.rows.isEmpty(); ++n)
            columns->insert(rows.columns[n], rows.rows.first().value(n));
    }
    // Whatever a layout runs into ends that printout, never the application or the user's work.
    try {
        ClinicalHistoryPrintouts(m_panel, std::move(columns)).printForSpecialty(app().Especialidad);
    } catch (const std::exception& failure) {
        // fromStdString reads the message as UTF-8, so a layout that throws with accented text has
        // to supply it in that encoding.
        const QString reason = QString::fromStdString(failure.what());
        platform::systemLog().write(QStringLiteral("Clinical history printout failed: ") + reason);
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + reason);
    }
}

void HistoriaClinicaPage::PacientesHCDoc1()
{
    const QString path = platform::openFile(platform::FileKind::Documents, {});
    if (path.isEmpty())
        return;
    // The row is opened only to make sure the patient still exists and to take the key as a
    // number. It is closed again before the import, which gets just that number. A failed query or
    // a missing row ends here without a message.
    std::optional<RecordSet> row = PatientRow::editable(app().QelDB, Variables::mCurrentPacienteID);
    if (!row || row->AfterLastRow())
        return;
    const qint64 rowId = row->Integer(QStringLiteral("paciente_ID"));
    row->Close();
    if (const std::optional<QString> failure = AttachmentFile::importFile(app().QelDB, QStringLiteral("doc1"), rowId, path))
        platform::dialogs().MsgBox(*failure);
}

void HistoriaClinicaPage::enableAttachmentExports(bool enabled)
{
    m_attachments->setExportsEnabled(enabled);
}

void HistoriaClinicaPage::PacientesHCDocExp1()
{
    platform::Dialogs::FileChoice choice;
    // Slots count from 0 on the page but from 1 in the column names, so name field 0 goes with
    // doc1.
    choice.suggestedName = m_attachments->nameField(0)->text();
    const QString path = platform::saveFile(platform::FileKind::Export, choice);
    if (path.isEmpty())
        return;
    // toLongLong gives 0 for an empty or non-numeric key, so with no current patient the export is
    // asked for row 0.
    const qint64 rowId = Variables::mCurrentPacienteID.toLongLong();
    if (const std::optional<QString> failure = AttachmentFile::exportFile(app().QelDB, QStringLiteral("paciente"), QStringLiteral("doc1"),
                                                                             rowId, path, AttachmentFile::attachmentMessages()))
        platform::dialogs().MsgBox(*failure);
}
