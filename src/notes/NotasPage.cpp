/*
 * Lets the user list, search, write, delete and print the progress notes of the current patient.
 * Choosing a row clears the page, enables it and loads the note from the database; saveShownNote
 * writes the fields back, and it has to run before anything clears or reloads them. An empty
 * m_noteId means that no stored note is shown, and text typed in that state becomes a new note at
 * the next save. The panel's state shares the current note's key, its creation time and the
 * selected row with the rest of the window. Refilling the list drops its selection, so handlers
 * that refill it select the note again by its key.
 */
#include "notes/NotasPage.h"

#include "app/App.h"
#include "app/DeleteConfirmation.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "database/WritesWhileWindowDraws.h"
#include "history/AttachmentSlots.h"
#include "history/BodyMeasureFields.h"
#include "history/HistoriaClinicaPage.h"
#include "history/HistoryControls.h"
#include "history/LockStatus.h"
#include "database/LatestQuery.h"
#include "mainwindow/EmptyStateOverlay.h"
#include "mainwindow/Panel.h"
#include "notes/NoteColumns.h"
#include "notes/NoteDate.h"
#include "dialogs/Buscar.h"
#include "notes/NotePrintouts.h"
#include "dialogs/RecordDatePicker.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SystemLog.h"
#include "pregnancy/NotePregnancy.h"
#include "settings/SpecialtyTable.h"
#include "widgets/IconButton.h"
#include "widgets/ListCount.h"
#include "widgets/ListedRows.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TemplatePicker.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <any>
#include <stdexcept>

namespace {

// Values of app().Especialidad that this page treats specially. They count from one in the
// six-entry tables of registerSpecialtyLayout, so 3 is the third entry there.
constexpr int Gynaecology = 1;
constexpr int Paediatrics = 3;

// Pages of PagePanelNE.
enum NotePage : int {
    // The values are stack indexes and must follow the order in which the constructor adds the
    // pages. The first three also equal the segment numbers of SegmentedControlNE, whose clicks
    // are passed to the stack unchanged.
    NoteAndIndications = 0,
    Exploration = 1,
    Studies = 2,
    Zoom = 3,
    PaediatricConsult = 4,
    PaediatricHistory = 5,
    Chart = 6,
};

const ListCount ListedNotes(QStringLiteral("No. de Notas Evolución: "),
                            QStringLiteral("No se ha creado ningúna Nota Evolución."),
                            QStringLiteral("Ninguna nota coincide con la búsqueda."));

// A note's list row, from its columns as `column` reads them by name.
template <typename Column>
RecordListModel::Row listedNote(int number, const Column& column)
{
    // Six cells, in the order of the headings showNotes sets. The note's key travels as the row's
    // tag, by which reselect and the printing handler find the row again and from which
    // ListboxNotas_Change learns what to load.
    return {{QString(), QString::number(number), NoteDate::listText(column(QStringLiteral("ne_fecha"))),
             column(QStringLiteral("ne_motivo")), column(QStringLiteral("ne_dx_uno")), column(QStringLiteral("ne_dx_dos"))},
            QVariant(column(QStringLiteral("ne_ID")).toLongLong()),
            0};
}

// The rows of a search, made where they were read.
void listedNotes(QueryRows& result)
{
    // Works on the result alone, without touching the page. showSearched casts the shaped value
    // back to a list of rows, so the type made here and the type cast there must stay the same.
    shapeListedRows(result, [](int number, const auto& column) { return listedNote(number, column); });
}

// NotasActivar's controls in its order; the date picker's host comes first and is also shown or hidden.
const char* const ActivatedControls[] = {
    "ne_motivo", "ne_fur", "ne_gestacion", "ne_edadestimada", "ne_trimestre", "ne_nota_medica",
    "ne_ta1", "ne_ta2", "ne_fc", "ne_fr", "ne_temp", "ne_peso", "ne_talla", "ne_imc", "ne_cintura", "ne_cadera",
    "ne_icc", "ne_ef", "ne_exa_lab", "ne_dx1", "ne_dx2", "ne_dx3", "ne_dx4", "ne_dx5", "ne_nota_indicaciones",
    "SegmentedControlNEEmbarazo", "SegmentedControlNE", "PopupMenuPl1", "CanvasImgPl2", "CanvasPlanificacion4",
    "CanvasPlanificacion1", "CanvasControlPrenatal", "LControlEmbarazo", "CanvasControlEmbarzo",
    "nedocin1", "nedocin2", "nedocin3", "nedocin4", "nedocin5",
};

} // namespace

NotasPage::NotasPage(Panel& panel, QWidget* parent)
    : PatientRecordPage(QStringLiteral("NotasPage"), QStringLiteral("Notas Evolución"), parent)
    , m_panel(panel)
    , m_searchQuery(new LatestQuery(app().QelDB, this))
{
    connect(m_searchQuery, &LatestQuery::finished, this, &NotasPage::showSearched);
    auto* body = new QHBoxLayout;
    body->addWidget(buildListColumn());

    auto* notes = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    m_noteSections = new SegmentedControl(
        QStringLiteral("SegmentedControlNE"),
        {QStringLiteral("Nota Médica"), QStringLiteral("Exploración / Diagnósticos"), QStringLiteral("EXA-LAB / Adjuntos")},
        this);
    m_noteSections->select(NoteAndIndications);
    // Both selectors start hidden; the visibility rules in registerSpecialtyLayout give each
    // specialty one of the two.
    m_noteSections->hide();
    // The second segment leads to the paediatric history and vital signs.
    m_paediatricSections = new SegmentedControl(QStringLiteral("SegmentedControlNE1"),
                                                {QStringLiteral("Consulta"), QStringLiteral("Antecedentes")}, this);
    m_paediatricSections->hide();
    top->addWidget(m_noteSections, 1);
    top->addWidget(m_paediatricSections, 1);
    m_lockLabel = new QLabel(this);
    m_lockLabel->setObjectName(QStringLiteral("PacienteFolio3"));
    m_lockLabel->setAlignment(Qt::AlignCenter);
    m_lockLabel->setMinimumWidth(160);
    top->addWidget(m_lockLabel);
    notes->addLayout(top);

    m_pagePanelNE = new QStackedWidget(this);
    m_pagePanelNE->setObjectName(QStringLiteral("PagePanelNE"));
    auto* zoom = new QWidget(this);
    zoom->setObjectName(QStringLiteral("ne_zoom"));
    // The order here is that of NotePage. The assertion below checks the number of pages, not
    // their order, so a page moved here needs its constant moved as well.
    for (QWidget* page : {buildNotePage(), buildExplorationPage(), buildStudiesPage(), zoom,
                          buildPaediatricConsultPage(), buildPaediatricHistoryPage(), buildChartPage()})
        m_pagePanelNE->addWidget(page);
    Q_ASSERT(m_pagePanelNE->count() == Chart + 1);
    notes->addWidget(m_pagePanelNE, 1);
    body->addLayout(notes, 1);
    contentLayout()->addLayout(body, 1);
    buildHiddenFields();

    // What is usable now is what a shown note enables; launchers of windows that are not part
    // of the application yet were built disabled and stay so.
    m_activated.append(m_datePicker);
    for (const char* name : ActivatedControls) {
        if (QWidget* widget = control(name); widget->isEnabled())
            m_activated.append(widget);
    }
    connectHandlers();
    registerSpecialtyLayout();
    // Has to come after the loop above, which picks controls by isEnabled(): disabled any earlier,
    // they would be left out of m_activated and no note would enable them again.
    NotasActivar(false);
}

void NotasPage::connectHandlers()
{
    connect(m_list, &RecordList::selectionChanged, this, &NotasPage::ListboxNotas_Change);
    // The callback's result decides whether the list may go on: false, from a failed store, has to
    // keep the note with its typed text on the page.
    m_list->storeBeforeUserSelection([this] { return ListboxNotas_MouseEnter(); }, RecordList::StoreWhen::AlsoOnPointerEntry);
    m_list->letRecordListedOutGo([this] { return m_noteId->text(); }, [this] { showNoNote(); });
    connect(m_new, &IconButton::pressed, this, &NotasPage::Canvas76_MouseDown);
    connect(m_save, &IconButton::pressed, this, &NotasPage::Canvas77_MouseDown);
    connect(m_delete, &IconButton::pressed, this, &NotasPage::NotasEliminar);
    connect(m_showAll, &IconButton::pressed, this, &NotasPage::Canvas101_MouseDown);
    connect(m_print, &IconButton::pressed, this, &NotasPage::Canvas80_MouseDown);

    connect(m_noteSections, &SegmentedControl::segmentClicked, m_pagePanelNE, &QStackedWidget::setCurrentIndex);
    // Segments count from 0 while the paediatric pages start at 4, so segment 1 opens page 4 + 1 =
    // 5, PaediatricHistory.
    connect(m_paediatricSections, &SegmentedControl::segmentClicked, this,
            [this](int segment) { m_pagePanelNE->setCurrentIndex(PaediatricConsult + segment); });
    connect(m_explorationSections, &SegmentedControl::segmentClicked, m_pagePanelEspecialidadNE,
            &QStackedWidget::setCurrentIndex);
    // The chart is drawn from the page's current values at each press, before its page comes to
    // the front.
    connect(m_paediatricChart, &IconButton::pressed, this, [this] {
        NEChartPediatria();
        m_pagePanelNE->setCurrentIndex(Chart);
    });
    connect(m_templates, &TemplatePicker::templateChosen, this, [this](qint64 key) {
        m_templateKey->setText(QString::number(key));
        copyTemplate(key);
    });

    m_notePregnancy = new NotePregnancy(*this, m_panel, m_pagePanelNE);

    const auto field = [this](const char* name) { return qobject_cast<QLineEdit*>(control(name)); };
    BodyMeasureFields::follow({field("ne_peso"), field("ne_talla"), field("ne_imc"), field("ne_cintura"),
                               field("ne_cadera"), field("ne_icc")},
                              2, this);
}

void NotasPage::registerSpecialtyLayout()
{
    SpecialtyTable& layout = m_panel.specialtyLayout();
    // Codes 1 to 6: gynaecology, ophthalmology, paediatrics, general medicine, psychology, custom.
    layout.addVisibility(m_noteSections, {true, true, false, true, true, true});
    // The exact opposite of the row above, so that one selector shows for each specialty and never
    // both.
    layout.addVisibility(m_paediatricSections, {false, false, true, false, false, false});
    layout.addVisibility(m_explorationSections, {false, true, false, false, false, false});
    layout.addPage(m_pagePanelEspecialidadNE, {0, 0, std::nullopt, 0, 0, 0});
    layout.addVisibility(m_pregnancyBox, {true, false, false, false, false, false});
    for (const char* name : {"CanvasPlanificacion4", "LEstudiosgineco1", "CanvasControlPrenatal", "LEstudiosgineco",
                             "CanvasControlEmbarzo", "LControlEmbarazo"})
        layout.addVisibility(control(name), {true, false, false, false, false, false});
    // Paediatrics opens on its consult; the other specialties leave a paediatric page for the
    // note section chosen on their own selector.
    layout.add<bool>({false, false, true, false, false, false}, [this](const bool& paediatrics) {
        // Page 4 and above covers the consult, the history and the chart. For the other
        // specialties qMax turns a missing selection, a negative index, into page 0; a page below
        // 4 is left as the user had it.
        if (paediatrics) {
            m_paediatricSections->select(0);
            m_pagePanelNE->setCurrentIndex(PaediatricConsult);
        } else if (m_pagePanelNE->currentIndex() >= PaediatricConsult) {
            m_pagePanelNE->setCurrentIndex(qMax(0, m_noteSections->selectedIndex()));
        }
    });
}

QWidget* NotasPage::control(const char* name) const
{
    // Searches all descendants by object name, so the names in this code must match those given
    // where the controls are built. A name without a control stops a debug build here.
    QWidget* widget = findChild<QWidget*>(QLatin1String(name));
    Q_ASSERT_X(widget, "NotasPage::control", name);
    return widget;
}

QString NotasPage::text(const char* name) const
{
    return HistoryControls::text(control(name));
}

QString NotasPage::shownText(const QString& name) const
{
    // Throws where control() asserts, so a wrong name is reported in every build. The exception
    // derives from std::exception, which the handler around printing in Canvas80_MouseDown
    // catches.
    const QWidget* widget = findChild<QWidget*>(name);
    if (!widget)
        throw std::invalid_argument("the progress-note page has no control " + name.toStdString());
    return HistoryControls::text(widget);
}

void NotasPage::setText(const char* name, const QString& text)
{
    HistoryControls::setText(control(name), text);
}

FieldGroup& NotasPage::noteFields()
{
    // Paediatrics maps the columns to other controls, so the group is built on first use and again
    // when the specialty changes to or from paediatrics. Otherwise the same group is returned,
    // because show, changed, store and acceptStored have to work on one object for a change to be
    // noticed.
    const bool paediatrics = app().Especialidad == Paediatrics;
    if (m_fields.bindings().isEmpty() || paediatrics != m_fieldsForPaediatrics) {
        QList<ColumnBinding> bindings;
        for (const auto& [column, name] : NoteColumns::fieldMap(paediatrics))
            bindings.append({QLatin1String(column), control(name)});
        m_fields = FieldGroup(bindings);
        m_fieldsForPaediatrics = paediatrics;
    }
    return m_fields;
}

void NotasPage::NotasLista(const QString& patientId, const QString& searchText)
{
    // A search still being read would list its notes over these.
    m_searchQuery->cancel();
    // Runs at once, unlike listSearched, so callers can select a row right after it returns. When
    // the query fails the list keeps its old rows.
    std::optional<RecordSet> notes = app().QelDB.BuscarNotasLista(patientId, searchText);
    if (!notes)
        return;
    QList<RecordListModel::Row> rows;
    for (; !notes->AfterLastRow(); notes->MoveNext())
        rows.append(listedNote(rows.size() + 1, [&](const QString& name) { return notes->Text(name); }));
    notes->Close();
    showNotes(std::move(rows), !searchText.isEmpty());
}

void NotasPage::listSearched(const RecordSearch& search)
{
    // Returns before the rows are read; they arrive in showSearched through the finished signal.
    // Until then the list shows what it had.
    const BoundStatement statement = QelDatabase::notesListed(Variables::mCurrentPacienteID, search);
    m_searchQuery->run(statement.sql, statement.values, &listedNotes);
}

void NotasPage::showSearched(const QueryRows& result)
{
    // A failed search leaves the rows already listed in place.
    if (!result.read()) {
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + result.errorMessage);
        return;
    }
    showNotes(std::any_cast<const QList<RecordListModel::Row>&>(result.shaped), true);
}

void NotasPage::showNotes(QList<RecordListModel::Row> rows, bool searched)
{
    // Before the rows go: losing the selection must not disable the note shown. Shown in one
    // step: rows added one at a time each cost the view a relayout.
    m_panel.state().mLockChanges = true;
    m_list->replaceRows(std::move(rows), Pictures::creado());
    m_list->setHeadings({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Fecha consulta"),
                         QStringLiteral("Motivo consulta"), QStringLiteral("1er Diagnóstico"),
                         QStringLiteral("2do Diagnóstico")});
    m_list->setColumnWidths(QStringLiteral("5%, 5%, 28%, 25%, 30%, 30%"));

    m_total->setText(ListedNotes.text(m_list->rowCount(), searched));
    EmptyStateOverlay& overlay = m_panel.Canvas20();
    if (m_list->rowCount() == 0)
        overlay.setBackdrop(Pictures::BGEXIST2());
    else
        overlay.clearAndMoveAway();
}

void NotasPage::NotasID()
{
    QelDatabase& database = app().QelDB;
    // Reserves the two keys in memory: ne_ID, by which the note is found everywhere in this class,
    // and ne_IDn, generated for the current patient. No row exists until the caller inserts one
    // with them.
    m_noteId->setText(QString::number(database.GenerarNotaID()));
    m_neIDn = QString::number(database.GenerarNotaIDn(Variables::mCurrentPacienteID));
}

void NotasPage::NotasNuevo()
{
    // Without a patient the note would belong to no one.
    if (Variables::mCurrentPacienteID.isEmpty())
        return;
    // The order matters: NotasLimpiar empties the fields and both keys, so the new keys and the
    // carried vital signs have to be set after it.
    NotasActivar(true);
    NotasLimpiar();
    NotasID();
    const CarriedVitals& carried = m_panel.state().vitals;
    setText("ne_ta1", carried.ta);
    setText("ne_ta2", carried.ta2);
    setText("ne_temp", carried.temp);
    // The height comes from the clinical history, as the carried vital signs hold two pressure
    // values, temperature and weight but no height.
    setText("ne_talla", m_panel.historia().shownHeight());
    setText("ne_peso", carried.peso);
    const QString now = platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Variables::ne_creacion = now;

    DatabaseRecord record;
    record.Column(QStringLiteral("ne_ID"), m_noteId->text());
    record.Column(QStringLiteral("ne_IDn"), m_neIDn);
    record.Column(QStringLiteral("paciente_ID"), Variables::mCurrentPacienteID);
    record.Column(QStringLiteral("ne_fecha"), now);
    // The values carried over go into the row with the insert; whatever else the page holds is
    // written by the save that Canvas76_MouseDown runs next.
    record.Column(QStringLiteral("ne_ta"), text("ne_ta1"));
    record.Column(QStringLiteral("ne_ta2"), text("ne_ta2"));
    record.Column(QStringLiteral("ne_temp"), text("ne_temp"));
    record.Column(QStringLiteral("ne_peso"), text("ne_peso"));
    record.Column(QStringLiteral("ne_talla"), text("ne_talla"));
    if (!app().QelDB.InsertRecord(QStringLiteral("ne"), record))
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + app().QelDB.ErrorMessage());
    EmbarazoNEComprobar();
}

void NotasPage::NotasEliminar()
{
    const QString id = m_noteId->text();
    if (id.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Antes de continuar, selecciona una nota evolución."));
        return;
    }
    // The note on the page is the one deleted; its list row goes only once the delete is committed.
    if (!DeleteConfirmation::askAndDelete(QStringLiteral("¿Deseas eliminar la nota evolución seleccionada?"),
                                          QStringLiteral("Esta nota medica se eliminara permanentemente."),
                                          QStringLiteral("Error al eliminar la nota evolución: "),
                                          [id] { return app().QelDB.EliminarNotas(id); }))
        return;
    // The next note shows; with none left the emptied page stays open and what the user types
    // next becomes a new note.
    NotasLista(Variables::mCurrentPacienteID, QString());
    NotasLimpiar();
    // Selecting a row runs ListboxNotas_Change, which loads that note into the page just cleared.
    // The clearing comes first so that, with no row to select, nothing of the deleted note remains
    // and m_noteId is empty.
    m_list->selectRowInPlaceOfRemoved();
}

void NotasPage::NotasMostrar(const QString& id)
{
    if (id.isEmpty())
        return;
    std::optional<RecordSet> note = app().QelDB.IDNotas(id);
    // A note deleted since the list was filled leaves the cleared page, which saves nowhere.
    if (!note || note->AfterLastRow())
        return;
    // Set only once the record has been read. From here on saves update this note instead of
    // inserting one.
    m_noteId->setText(note->Text(QStringLiteral("ne_ID")));
    const QDateTime created = NoteDate::created(note->Text(QStringLiteral("ne_fecha")));
    if (created.isValid()) {
        // The picker gets the day alone, while strCreacion1 below keeps the full time for the lock
        // label: a note created at 14:30 stands in the picker at 00:00 of the same day.
        m_datePicker->showDateTime(QDateTime(created.date(), QTime(0, 0)));
        Variables::ne_creacion = created.date().toString(Qt::ISODate);
    }
    noteFields().show(*note);
    m_attachments->showRecord(*note, note->Integer(QStringLiteral("ne_ID")));
    m_notePregnancy->showAnswer();
    // An unreadable date is no date: the lock label then keeps its text rather than guess.
    m_panel.state().strCreacion1 = created;
    note->Close();
}

void NotasPage::EmbarazoNE()
{
    // This and the next three methods hand over to m_notePregnancy, which the constructor makes in
    // connectHandlers. NotasNuevo and Canvas76_MouseDown go through them.
    m_notePregnancy->EmbarazoNE();
}

void NotasPage::EmbarazoNEComprobar()
{
    m_notePregnancy->EmbarazoNEComprobar();
}

void NotasPage::NotasEliminarEmbarazo()
{
    m_notePregnancy->NotasEliminarEmbarazo();
}

void NotasPage::CalcularSemanas()
{
    m_notePregnancy->CalcularSemanas();
}

bool NotasPage::NotasGuardar()
{
    // The list is read again whether or not the store succeeded, without a search text, so a
    // search result gives way to the full list. The result tells of the store alone.
    const bool stored = saveShownNote();
    NotasLista(Variables::mCurrentPacienteID, QString());
    return stored;
}

void NotasPage::refreshLockLabel()
{
    // Without a text from LockStatus the label keeps what it shows.
    if (const std::optional<QString> lock = LockStatus::labelText(m_panel.state().strCreacion1, platform::clock().now()))
        m_lockLabel->setText(*lock);
}

bool NotasPage::saveShownNote()
{
    refreshLockLabel();
    PanelState& state = m_panel.state();
    // Three cases meet here. An empty page with typed text first gets a row, then falls through to
    // the update below, which stores the texts. An empty page without changes has nothing to store
    // and counts as success. A page with a key goes straight to the update.
    if (m_noteId->text().isEmpty() && noteFields().changed() && !insertTypedNote())
        return false;
    state.mCurrentNotaID = m_noteId->text();
    if (state.mCurrentNotaID.isEmpty())
        return true;
    QelDatabase& database = app().QelDB;
    std::optional<RecordSet> note = database.IDNotasClave(state.mCurrentNotaID);
    // No record set means that the query failed; an empty one, checked next, means that the row is
    // gone. The first must stop the caller, the second must not, or a deleted note would block
    // every change of page.
    if (!note) {
        // Not stored: the typed texts stay, and what would have followed does not happen.
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + database.ErrorMessage());
        return false;
    }
    if (note->AfterLastRow())
        return true; // deleted since it was shown
    FieldGroup& fields = noteFields();
    note->Edit();
    fields.store(*note);
    const bool stored = note->Update();
    note->Close();
    if (!stored) {
        // The typed texts stay on the page and the next save tries them again.
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + database.ErrorMessage());
        return false;
    }
    // Only after a successful update: the fields now count as unchanged. Accepted earlier, texts
    // that never reached the database would pass for stored.
    fields.acceptStored();
    return true;
}

bool NotasPage::insertTypedNote()
{
    const QDateTime now = platform::clock().now();
    const QString created = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Unlike NotasNuevo this must not clear the page, since the typed texts are what the new row
    // is for. It inserts the keys and the date, and saveShownNote writes the texts right after.
    NotasID();
    DatabaseRecord record;
    record.Column(QStringLiteral("ne_ID"), m_noteId->text());
    record.Column(QStringLiteral("ne_IDn"), m_neIDn);
    record.Column(QStringLiteral("paciente_ID"), Variables::mCurrentPacienteID);
    record.Column(QStringLiteral("ne_fecha"), created);
    if (!app().QelDB.InsertRecord(QStringLiteral("ne"), record)) {
        // The typed texts stay on the empty page and the next save tries them again.
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + app().QelDB.ErrorMessage());
        // With the key left in place, the next save would look for a row that was never inserted,
        // take it for a deleted note and report success without storing the texts.
        m_noteId->clear();
        m_neIDn.clear();
        return false;
    }
    Variables::ne_creacion = created;
    m_datePicker->showDateTime(QDateTime(now.date(), QTime(0, 0)));
    m_datePicker->show();
    m_panel.state().strCreacion1 = now;
    return true;
}

void NotasPage::NotasLimpiar()
{
    // Empties the note but leaves the enabled state, the date picker, the lock label and
    // strCreacion1 alone; showNoNote and NotasActivar deal with those.
    m_noteId->clear();
    m_neIDn.clear();
    Variables::ne_creacion.clear();
    noteFields().clear();
    m_attachments->clear();
    m_pregnancy->clearSelection();
    m_panel.state().mCurrentNotaID.clear();
    m_list->clearFocusElsewhereIn(window());
}

void NotasPage::showNoNote()
{
    // The fields are not disabled here, so the user can go on typing, and saveShownNote turns that
    // text into a new note.
    NotasLimpiar();
    m_datePicker->hide();
    m_lockLabel->clear();
    m_panel.state().strCreacion1 = QDateTime();
}

void NotasPage::NotasActivar(bool enabled)
{
    for (QWidget* widget : std::as_const(m_activated))
        widget->setEnabled(enabled);
    // Every field of the note, those the specialty in use adds included.
    for (const ColumnBinding& field : noteFields().bindings())
        field.control->setEnabled(enabled);
    // The picker is hidden as well as disabled, since without a note there is no date to show.
    m_datePicker->setVisible(enabled);
}

void NotasPage::copyTemplate(qint64 key)
{
    // A template deleted since the list was filled leaves the indications as they are.
    TemplatePicker::replaceTexts(QString::number(key), nullptr,
                                 qobject_cast<QPlainTextEdit*>(control("ne_nota_indicaciones")));
}

void NotasPage::reselect(const QString& noteId)
{
    // An empty text would convert to 0 and be searched for as if it were a key.
    if (!noteId.isEmpty())
        m_list->selectRow(m_list->findRowByTag(QVariant(noteId.toLongLong())));
}

void NotasPage::Canvas76_MouseDown()
{
    // The note shown is stored before the page clears for the new one; a refused store keeps it.
    if (Variables::mCurrentPacienteID.isEmpty() || !saveShownNote())
        return;
    NotasNuevo();
    // The key is taken before NotasGuardar replaces the rows, so that the new note can be found
    // among those read back.
    const QString created = m_noteId->text();
    NotasGuardar();
    reselect(created);
    // Comes after the reselection, which clears the fields and loads them again from the database.
    CalcularSemanas();
    control("ne_nota_medica")->setFocus();
}

void NotasPage::Canvas77_MouseDown()
{
    // Shown again from the database only once stored: a refused save keeps what was typed. The
    // key is read after the store, which gives text typed into the empty page a note.
    if (NotasGuardar())
        reselect(m_noteId->text());
}

void NotasPage::Canvas80_MouseDown()
{
    const QString shown = m_noteId->text();
    if (shown.isEmpty())
        return;
    // Whatever the save or a layout runs into ends that printout, never the application or the
    // user's work.
    try {
        // Printing follows the save, so a note whose save failed is not printed. The row is
        // selected again in either case, because NotasGuardar has refilled the list.
        const bool stored = storeWhileWindowDraws(app().QelDB, [this] { return NotasGuardar(); });
        // The note's own row again, without loading it over the page that is being printed.
        const int row = m_list->findRowByTag(QVariant(shown.toLongLong()));
        if (row >= 0) {
            // With the list's signals blocked ListboxNotas_Change does not run, so Lista1, which
            // it would have set, is set here by hand. The blocker ends with this block, and later
            // selections load notes as usual.
            const QSignalBlocker keepPage(m_list);
            m_list->selectRow(row);
            m_panel.state().Lista1 = row;
        }
        // A failed save has shown its message and keeps what was typed; nothing is printed.
        if (!stored)
            return;
        NotePrintouts(m_panel).printForSpecialty(app().Especialidad);
    } catch (const std::exception& failure) {
        const QString reason = QString::fromStdString(failure.what());
        platform::systemLog().write(QStringLiteral("Progress note printout failed: ") + reason);
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + reason);
    }
}

void NotasPage::Canvas101_MouseDown()
{
    NotasLista(Variables::mCurrentPacienteID, QString());
}

void NotasPage::Canvas79_MouseDown()
{
    // A failed store ends the search here, before the list or the attachment pictures are touched.
    if (!m_list->storeShownRecord())
        return;
    // The full list is shown before the dialog asks, so an empty answer simply leaves it there.
    searchWith({});
    const RecordSearch search = Buscar::ask(window());
    if (!search.isEmpty())
        listSearched(search);
}

void NotasPage::searchWith(const RecordSearch& search)
{
    m_attachments->clearPictures();
    // This also cancels a search still running. The full list then stays until the new result
    // arrives, and remains if that search fails.
    NotasLista(Variables::mCurrentPacienteID, QString());
    if (!search.isEmpty())
        listSearched(search);
}

void NotasPage::ListboxNotas_Change(int row)
{
    PanelState& state = m_panel.state();
    // The selection is gone. While mLockChanges is set, as showNotes does before replacing the
    // rows, the page stays usable, because the note on it is still being edited; otherwise it is
    // disabled.
    if (row < 0) {
        if (!state.mLockChanges)
            NotasActivar(false);
        return;
    }
    NotasLimpiar();
    NotasActivar(true);
    // Set after NotasLimpiar, which clears this key. If the note no longer exists, NotasMostrar
    // leaves m_noteId empty and the page blank.
    state.mCurrentNotaID = QString::number(m_list->rowTag(row).toLongLong());
    NotasMostrar(state.mCurrentNotaID);
    state.Lista1 = row;
    if (app().Especialidad == Gynaecology)
        NEChart();
}

bool NotasPage::ListboxNotas_MouseEnter()
{
    // Stores without reading the list again, unlike NotasGuardar: new rows at this moment would
    // replace those the user is about to choose from.
    return saveShownNote();
}

bool NotasPage::storeShown()
{
    // Without a patient there is nothing to store, and true lets the window go on.
    return Variables::mCurrentPacienteID.isEmpty() || NotasGuardar();
}

void NotasPage::openForCurrentPatient()
{
    // Nothing is stored here, as the window's page change has done that before it opens the page.
    // Clearing and disabling come first, so that a patient without notes gets an empty, disabled
    // page; selecting the first row fills and enables it.
    NotasLimpiar();
    NotasActivar(false);
    NotasLista(Variables::mCurrentPacienteID, QString());
    m_list->selectRow(0);
}

std::optional<CarriedVitals> NotasPage::vitalsToCarry() const
{
    // Reads the controls, so values not yet stored are carried too. A value is returned even when
    // the fields are empty, and SubNavigation then replaces the vital signs carried so far with
    // empty ones.
    return CarriedVitals{text("ne_ta1"), text("ne_ta2"), text("ne_temp"), text("ne_peso")};
}
