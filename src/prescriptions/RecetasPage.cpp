/*
 * Runs the prescriptions page of the current patient: the list, the fields of the selected
 * prescription, its drug lines and the lists kept for printing. Selecting a row empties the
 * fields, sets the current id and loads the record; from then on the id in m_id is what saving,
 * adding lines and deleting go by, and an empty one means that nothing is shown. Saving reports
 * whether the database took the text, and callers reload the prescription only if it did, so a
 * refused save keeps what was typed. Drug lines are written straight to the database and then read
 * back into the grid and print lists.
 */
#include "prescriptions/RecetasPage.h"

#include "app/App.h"
#include "app/DeleteConfirmation.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "database/LatestQuery.h"
#include "dialogs/Buscar.h"
#include "dialogs/RecordDatePicker.h"
#include "history/BodyMeasureFields.h"
#include "history/HistoriaClinicaPage.h"
#include "history/LockStatus.h"
#include "mainwindow/EmptyStateOverlay.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "prescriptions/CatalogoPage.h"
#include "prescriptions/DrugLineGrid.h"
#include "prescriptions/PrescriptionPrintouts.h"
#include "prescriptions/PrintList.h"
#include "widgets/AbbreviatedDate.h"
#include "widgets/IconButton.h"
#include "widgets/ListCount.h"
#include "widgets/ListedRows.h"
#include "widgets/PickListCombo.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TemplatePicker.h"

#include <QCollator>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <any>
#include <numeric>

namespace {

const QString SelectFirst = QStringLiteral("Antes de continuar, selecciona una receta medica.");
const QString SqlDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString SqlDate = QStringLiteral("yyyy-MM-dd");

// The day a stored date-time text names, read from its first ten characters.
QDate storedDay(const QString& stored)
{
    // "2024-03-05 14:30:00" gives March 5, 2024; an empty or shorter text gives an invalid date,
    // which callers test for.
    return QDate::fromString(stored.left(10), SqlDate);
}

const ListCount ListedPrescriptions(QStringLiteral("No. de Recetas Medicas: "),
                                    QStringLiteral("No se ha creado ningúna Receta Médica."),
                                    QStringLiteral("Ninguna receta coincide con la búsqueda."));

// A prescription's list row, from its columns as `column` reads them by name. A stored date that
// names no day shows no date rather than an invented one.
template <typename Column>
RecordListModel::Row listedPrescription(int number, const Column& column)
{
    // The key is kept as a 64-bit number, the form in which selectPrescription looks a row up.
    return {{QString(), QString::number(number), AbbreviatedDate::fromDate(storedDay(column(QStringLiteral("re_fecha")))),
             column(QStringLiteral("re_ta")), column(QStringLiteral("re_peso"))},
            QVariant(column(QStringLiteral("re_ID")).toLongLong()),
            0};
}

// The rows of a search, made where they were read.
void listedPrescriptions(QueryRows& result)
{
    shapeListedRows(result, [](int number, const auto& column) { return listedPrescription(number, column); });
}

// The bin picture of a print-list row: 22 × 22, the resource drawn from (4, 4) and clipped.
QPixmap binRowPicture()
{
    // Painted on the first call and shared afterwards, since each drug line asks for it on each
    // fill of the print list.
    static const QPixmap picture = [] {
        const QPixmap& bin = Pictures::bin();
        QPixmap thumb(22, 22);
        thumb.fill(Qt::transparent);
        QPainter painter(&thumb);
        painter.drawPixmap(QRect(4, 4, 22, 22), bin, QRect(4, 4, bin.width(), bin.height()));
        return thumb;
    }();
    return picture;
}

} // namespace

RecetasPage::RecetasPage(Panel& panel, QWidget* parent)
    : PatientRecordPage(QStringLiteral("RecetasPage"), QStringLiteral("Recetas"), parent)
    , m_panel(panel)
    , m_searchQuery(new LatestQuery(app().QelDB, this))
{
    connect(m_searchQuery, &LatestQuery::finished, this, &RecetasPage::showSearched);
    auto* body = new QHBoxLayout;
    body->addWidget(buildListColumn());
    auto* right = new QVBoxLayout;
    right->addWidget(buildVitalSigns());
    m_subPages = new QStackedWidget(this);
    m_subPages->setObjectName(QStringLiteral("PagePanelRecetas"));
    m_subPages->addWidget(buildDrugLinesPage());
    m_subPages->addWidget(buildTreatmentPage());
    right->addWidget(m_subPages, 1);
    body->addLayout(right, 1);
    contentLayout()->addLayout(body, 1);
    buildHiddenFields();

    // The bindings hold the widgets themselves, so they are made after the builders have run. A
    // vital sign's object name serves as its column name: renaming the widget changes the column
    // it is bound to.
    QList<ColumnBinding> bindings;
    for (QLineEdit* vital : std::as_const(m_vitals))
        bindings.append({vital->objectName(), vital});
    bindings.append({QStringLiteral("cita"), m_nextAppointment});
    bindings.append({QStringLiteral("re_tratamiento"), m_treatment});
    bindings.append({QStringLiteral("re_dx"), m_diagnosis});
    m_fields = FieldGroup(bindings);
    connectBodyMeasures();

}

// The body-mass index and waist-hip ratio follow their measures while both of a pair are given.
void RecetasPage::connectBodyMeasures()
{
    // The signs stand in the order blood pressure, heart rate, respiratory rate, temperature,
    // weight, height, body-mass index, waist, hip, ratio, so positions 4 to 9 are the two measures
    // and result of each pair.
    BodyMeasureFields::follow({m_vitals.at(4), m_vitals.at(5), m_vitals.at(6), m_vitals.at(7), m_vitals.at(8), m_vitals.at(9)},
                              2, this);
}

void RecetasPage::RecetasLista(const QString& patientId, const QString& prefix)
{
    // A search still being read would list its prescriptions over these.
    m_searchQuery->cancel();
    // A failed read returns before the list is touched, so the rows shown so far stay.
    std::optional<RecordSet> prescriptions = app().QelDB.BuscarRecetas(patientId, prefix);
    if (!prescriptions)
        return;
    QList<RecordListModel::Row> rows;
    for (; !prescriptions->AfterLastRow(); prescriptions->MoveNext())
        rows.append(listedPrescription(rows.size() + 1, [&](const QString& name) { return prescriptions->Text(name); }));
    prescriptions->Close();
    // A list narrowed by a prefix counts as searched, which lets the total tell a search without
    // matches from a patient without prescriptions.
    showPrescriptions(std::move(rows), !prefix.isEmpty());
}

void RecetasPage::showSearched(const QueryRows& result)
{
    if (!result.read()) {
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + result.errorMessage);
        return;
    }
    // The cast throws on any other type, so it must name the row list that listedPrescriptions
    // makes. A failed read has returned above, before the rows are touched.
    showPrescriptions(std::any_cast<const QList<RecordListModel::Row>&>(result.shaped), true);
}

void RecetasPage::showPrescriptions(QList<RecordListModel::Row> rows, bool searched)
{
    // Set before the rows are swapped: should the swap drop the selection, ListboxRecetas_Change
    // gets a negative row and, seeing this flag, leaves the fields enabled.
    m_panel.state().mLockChanges = true;
    m_list->replaceRows(std::move(rows), Pictures::creado());
    m_list->setHeadings({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Fecha"), QStringLiteral("TA"),
                         QStringLiteral("Peso")});
    m_list->setColumnWidths(QStringLiteral("7%, 7%, 36%, 20%, 20%"));
    m_total->setText(ListedPrescriptions.text(m_list->rowCount(), searched));
    EmptyStateOverlay& overlay = m_panel.Canvas20();
    // The empty-state picture follows the number of rows now listed, so a search without matches
    // brings it up too.
    if (m_list->rowCount() == 0) {
        overlay.setBackdrop(Pictures::BGEXIST2());
        overlay.showWhereItIs();
    } else {
        overlay.clearAndMoveAway();
    }
}

void RecetasPage::ListboxRecetas_Change(int row)
{
    if (row < 0) {
        if (!m_panel.state().mLockChanges)
            RecetasActivar(false);
        return;
    }
    RecetasActivar(true);
    RecetasLimpiar();
    // Set after RecetasLimpiar, which empties it, and before refreshDrugLines, which reads the
    // drug lines by it.
    Variables::mCurrentRecetaID = m_list->rowTag(row).toString();
    RecetasMostrar(Variables::mCurrentRecetaID);
    m_recetaID = true;
    m_list->clearFocusElsewhereIn(window());
    refreshDrugLines();
    m_panel.state().Lista1 = row;
}

bool RecetasPage::ListboxRecetas_MouseEnter()
{
    // The pointer enters the list before it can click another row, so what was typed is stored
    // before ListboxRecetas_Change empties the fields.
    return storeShownPrescription();
}

void RecetasPage::RecetasActivar(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_vitalSigns, m_creacion, m_nextAppointment, m_drugs,
                                                            m_appointmentValues, m_printMode, m_addLine, m_datePicker,
                                                            m_drugSearch, m_templates, m_treatment})
        control->setEnabled(enabled);
    // RecetasLimpiar leaves the last date in the picker; hiding it keeps that date from showing on
    // a page without a prescription.
    m_datePicker->setVisible(enabled);
    m_diagnosis->setEnabled(enabled);
}

void RecetasPage::searchPrescriptions()
{
    // The list is about to be replaced, so a refused save ends the search here.
    if (!m_list->storeShownRecord())
        return;
    // The whole list comes back first, so leaving the search dialog empty shows all prescriptions
    // again. This call also cancels a search still running and therefore has to come before the
    // new one starts.
    RecetasLista(Variables::mCurrentPacienteID, QString());
    const RecordSearch search = Buscar::ask(window());
    if (search.isEmpty())
        return;
    const BoundStatement statement = QelDatabase::prescriptionsListed(Variables::mCurrentPacienteID, search);
    // The rows arrive later through the finished signal, in showSearched.
    m_searchQuery->run(statement.sql, statement.values, &listedPrescriptions);
}

// Empties the shown id both in m_id and in the shared variable, so a following
// storeShownPrescription finds nothing to store. Callers that still need the id copy it first. The
// drug-line grid and the print lists are left alone and have to be refreshed separately.
void RecetasPage::RecetasLimpiar()
{
    m_id->clear();
    m_nextNumber.clear();
    Variables::re_creacion.clear();
    m_fields.clear();
    m_medSelect->clear();
    Variables::mCurrentRecetaID.clear();
    m_panel.state().mCurrentCatalogoFiltro.clear();
    m_hora->clear();
}

void RecetasPage::RecetaID()
{
    m_id->setText(QString::number(app().QelDB.GenerarRecetaID()));
    // This second number is asked for by patient, so the current patient must be set before; the
    // id above needs none.
    m_nextNumber = QString::number(app().QelDB.GenerarRecetaIDn(Variables::mCurrentPacienteID));
    m_recetaID = true;
}

void RecetasPage::RecetasMostrar(const QString& id)
{
    if (id.isEmpty())
        return;
    std::optional<RecordSet> row = app().QelDB.IDRecetas(id);
    // A failed read or a prescription deleted meanwhile leaves the fields as they are;
    // ListboxRecetas_Change has emptied them beforehand.
    if (!row || row->AfterLastRow())
        return;
    m_id->setText(row->Text(QStringLiteral("re_ID")));
    const QString stored = row->Text(QStringLiteral("re_fecha"));
    const QDate day = storedDay(stored);
    // Without a readable day the picker keeps the date it had, while the creation text below
    // becomes empty.
    if (day.isValid())
        m_datePicker->showDate(day);
    Variables::re_creacion = day.isValid() ? day.toString(SqlDate) : QString();
    // The first 19 characters hold date and time. A text with the day alone, such as "2024-03-05",
    // falls back to the start of that day; a text naming no day leaves the time invalid.
    QDateTime created = QDateTime::fromString(stored.left(19), SqlDateTime);
    if (!created.isValid() && day.isValid())
        created = day.startOfDay();
    // refreshLockStatus compares this time with the clock, so it has to belong to the prescription
    // shown.
    m_panel.state().strCreacion2 = created;
    m_fields.show(*row);
    m_hora->setText(row->Text(QStringLiteral("re_hora")));
}

bool RecetasPage::RecetasNuevo()
{
    // Read before anything is cleared, so a failed read leaves the prescription on the page
    // untouched.
    const std::optional<QString> height = m_panel.historia().currentPatientHeight();
    if (!height) {
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + app().QelDB.ErrorMessage());
        return false;
    }
    RecetasActivar(true);
    RecetasLimpiar();
    RecetaID();
    const CarriedVitals& carried = m_panel.state().vitals;
    // "120" and "80" give "120/80"; with neither carried over the field holds "/" alone, which the
    // printouts treat as no value.
    m_vitals.at(0)->setText(carried.ta + QLatin1Char('/') + carried.ta2);
    m_vitals.at(3)->setText(carried.temp);
    m_vitals.at(5)->setText(*height);
    m_vitals.at(4)->setText(carried.peso);
    // One reading of the clock serves both the date and the hour columns, so the two cannot fall
    // on different sides of midnight.
    const QDateTime now = platform::clock().now();
    Variables::re_creacion = now.toString(SqlDateTime);

    DatabaseRecord record;
    record.Column(QStringLiteral("re_ID"), m_id->text());
    record.Column(QStringLiteral("re_IDn"), m_nextNumber);
    record.Column(QStringLiteral("paciente_ID"), Variables::mCurrentPacienteID);
    record.Column(QStringLiteral("re_fecha"), now.toString(SqlDateTime));
    record.Column(QStringLiteral("re_ta"), m_vitals.at(0)->text());
    record.Column(QStringLiteral("re_temp"), m_vitals.at(3)->text());
    record.Column(QStringLiteral("re_talla"), m_vitals.at(5)->text());
    record.Column(QStringLiteral("re_peso"), m_vitals.at(4)->text());
    record.Column(QStringLiteral("re_hora"), QLocale().toString(now.time(), QLocale::ShortFormat));
    // The insert takes just the carried signs, the numbers and the date. newPrescription then
    // calls RecetasGuardar, which stores the page's bound fields into the same row.
    if (!app().QelDB.InsertRecord(QStringLiteral("receta"), record)) {
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + app().QelDB.ErrorMessage());
        return false;
    }
    return true;
}

void RecetasPage::refreshLockStatus()
{
    // Without a text to show, the label keeps what it said.
    if (const std::optional<QString> lock = LockStatus::labelText(m_panel.state().strCreacion2, platform::clock().now()))
        m_lock->setText(*lock);
}

bool RecetasPage::storeShownPrescription()
{
    refreshLockStatus();
    // Brings the shared id back in step with the page, which newPrescription relies on after
    // RecetasLimpiar has emptied it.
    Variables::mCurrentRecetaID = m_id->text();
    // Nothing shown counts as stored, so callers may go on to another prescription or page.
    if (Variables::mCurrentRecetaID.isEmpty())
        return true;
    std::optional<RecordSet> row = app().QelDB.IDRecetas(Variables::mCurrentRecetaID);
    if (!row) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + app().QelDB.ErrorMessage());
        return false;
    }
    if (row->AfterLastRow())
        return true; // deleted since it was shown
    row->Edit();
    m_fields.store(*row);
    const bool stored = row->Update();
    row->Close();
    if (!stored) {
        // The page keeps what was typed, so a later save tries again.
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + app().QelDB.ErrorMessage());
        return false;
    }
    // Reached after a successful update alone; on a refused one the fields are not told that their
    // text is stored.
    m_fields.acceptStored();
    return true;
}

void RecetasPage::showNoPrescription()
{
    RecetasLimpiar();
    RecetasActivar(false);
    // Comes after RecetasLimpiar has emptied the current id, so the lines of the prescription
    // shown before are not read again.
    refreshDrugLines();
}

bool RecetasPage::RecetasGuardar()
{
    const bool stored = storeShownPrescription();
    // Lists the patient's prescriptions without a prefix, even after a refused save, so a search
    // on display ends here. Callers that want a row selected select it again afterwards.
    RecetasLista(Variables::mCurrentPacienteID, QString());
    return stored;
}

void RecetasPage::RecetasEliminar()
{
    // Copied now, because the fields are emptied further down and the delete runs from a callback.
    const QString id = m_id->text();
    if (id.isEmpty()) {
        platform::dialogs().MsgBox(SelectFirst);
        return;
    }
    if (!DeleteConfirmation::askAndDelete(QStringLiteral("¿Deseas eliminar la receta medica seleccionada?"),
                                          QStringLiteral("Esta receta medica se eliminara permanentemente."),
                                          QStringLiteral("Error al eliminar la receta medica: "),
                                          [id] { return app().QelDB.EliminarRecetas(id); }))
        return;
    // The next prescription shows; with none left nothing can be typed into the emptied page.
    RecetasLista(Variables::mCurrentPacienteID, QString());
    // Emptied before the next row is selected: selecting it loads its prescription, which a later
    // clearing would wipe out.
    RecetasLimpiar();
    m_list->selectRowInPlaceOfRemoved();
    if (m_list->selectedRow() < 0)
        RecetasActivar(false);
}

void RecetasPage::DetallesLista(const QString& id)
{
    QList<DrugLine> lines;
    std::optional<RecordSet> stored = app().QelDB.BuscarDetalles(id);
    if (!stored) {
        // Unlike the prescription list, the grid is emptied on a failed read, so the lines of
        // another prescription cannot stay under this one.
        m_grid->setLines({});
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + app().QelDB.ErrorMessage());
        return;
    }
    for (; !stored->AfterLastRow(); stored->MoveNext()) {
        lines.append({stored->Integer(QStringLiteral("id_detalle")), stored->Text(QStringLiteral("med")),
                      stored->Text(QStringLiteral("pres"))});
    }
    m_grid->setLines(lines);
}

void RecetasPage::UpdateDetalles(int row)
{
    const std::optional<qint64> tag = m_grid->rowTag(row);
    if (!tag)
        return;
    // The line is looked up again by its key, so one deleted meanwhile is passed over without an
    // error.
    std::optional<RecordSet> line =
        app().QelDB.SQLSelect(QStringLiteral("SELECT * FROM detalles_recetas WHERE id_detalle=?"), {*tag});
    if (line && !line->AfterLastRow()) {
        line->Edit();
        line->Assign(QStringLiteral("med"), m_grid->cellText(row, DrugLineGrid::Nombre));
        line->Assign(QStringLiteral("pres"), m_grid->cellText(row, DrugLineGrid::Prescripcion));
        const bool stored = line->Update();
        line->Close();
        if (!stored)
            platform::dialogs().MsgBox(QStringLiteral("Error: ") + app().QelDB.ErrorMessage());
    }
    // The print lists are read back from the database even after a refused update, so they hold
    // what is stored rather than what was typed in the grid.
    RecetasListaDetalle();
    RecetasListaDetalle1();
}

std::optional<QString> RecetasPage::DeleteRecords(const QList<qint64>& ids)
{
    QelDatabase& db = app().QelDB;
    return db.SQLInTransaction([&] {
        // Stops at the first refused delete and hands the transaction false: with keys 4, 7 and 9
        // and a refusal at 7, key 9 is not tried. An empty list counts as success.
        return std::all_of(ids.begin(), ids.end(), [&](qint64 id) {
            return db.SQLExecute(QStringLiteral("DELETE FROM detalles_recetas WHERE id_detalle=?"), {id});
        });
    });
}

void RecetasPage::RecetasListaDetalle()
{
    std::optional<RecordSet> lines = app().QelDB.BuscarDetalles(Variables::mCurrentRecetaID);
    if (!lines)
        return;
    m_panel.state().mLockChanges = true;
    // The old rows go once the new ones could be read; a failed read keeps them.
    m_printList->removeRows(0, m_printList->rowCount());
    // Set before any line is appended, because PrintList makes one cell per column and needs at
    // least one.
    m_printList->setColumns(4, QStringLiteral("4%, 3%, 43%, 40%"));
    int number = 1;
    for (; !lines->AfterLastRow(); lines->MoveNext()) {
        // The first drug line becomes an empty cell, "1.-", the drug and its directions. The
        // numbers count the rows of this read, so they close up after a deletion.
        m_printList->appendLine({QString(), QString::number(number++) + QStringLiteral(".-"),
                                 lines->Text(QStringLiteral("med")), lines->Text(QStringLiteral("pres"))},
                                lines->Integer(QStringLiteral("id_detalle")), binRowPicture());
    }
}

void RecetasPage::RecetasListaDetalle1()
{
    std::optional<RecordSet> lines = app().QelDB.BuscarDetalles(Variables::mCurrentRecetaID);
    if (!lines)
        return;
    m_printList2->removeRows(0, m_printList2->rowCount());
    // Here the drug and its directions share the second cell, parted by a carriage return, with
    // "1.-" in the first.
    m_printList2->setColumns(2, QStringLiteral("20%, 80%"));
    int number = 1;
    for (; !lines->AfterLastRow(); lines->MoveNext()) {
        m_printList2->appendLine({QString::number(number++) + QStringLiteral(".-"),
                                  lines->Text(QStringLiteral("med")) + QLatin1Char('\r') + lines->Text(QStringLiteral("pres"))},
                                 lines->Integer(QStringLiteral("id_detalle")));
    }
}

// Nothing shows the first print list, so nothing offers this delete; it stays for a list
// that does show the lines.
void RecetasPage::RecetasEliminarDetalle()
{
    if (!DeleteConfirmation::ask(QStringLiteral("¿Deseas eliminar el medicamento seleccionado?"),
                                 QStringLiteral("El medicamento se eliminara permanentemente.")))
        return;
    if (m_medSelect->text().isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Seleccione un medicamento"));
        return;
    }
    QelDatabase& db = app().QelDB;
    // The lambda works on this copy, independent of the field, which is emptied whenever the page
    // is cleared.
    const QString line = m_medSelect->text();
    if (const std::optional<QString> failure = db.SQLInTransaction([&] { return db.EliminarRecetasDetalle(line); })) {
        platform::dialogs().MsgBox(QStringLiteral("Error al eliminar el medicamento: ") + *failure);
        return;
    }
    refreshDrugLines();
}

void RecetasPage::RecetasListaCatalogo(const QString& filter)
{
    std::optional<RecordSet> drugs = app().QelDB.BuscarMedicamentos(filter);
    if (!drugs)
        return;
    m_panel.state().mLockChanges = true;
    struct Drug {
        QString nombre;
        QString prescripcion;
        qint64 id;
    };
    QList<Drug> found;
    QCollator collator(QLocale(QLocale::Spanish));
    for (; !drugs->AfterLastRow(); drugs->MoveNext()) {
        found.append({drugs->Text(QStringLiteral("nombre")), drugs->Text(QStringLiteral("prescripcion")),
                      drugs->Integer(QStringLiteral("id_medicamento"))});
    }
    // Sorted as a Spanish reader expects: Ñ after N, case and accents second.
    QList<QCollatorSortKey> keys;
    // One sort key is made per name, so the comparisons below need not collate the same names over
    // and over.
    keys.reserve(found.size());
    for (const Drug& drug : std::as_const(found))
        keys.append(collator.sortKey(drug.nombre));
    // Sorts positions instead of the drugs, since names and keys match by position. Zinc, Ácido
    // and Calcio at 0, 1 and 2 give the order 1, 2, 0; equal names keep the order of the query.
    QList<qsizetype> order(found.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    QList<RecordList::NewRow> rows;
    rows.reserve(order.size());
    for (qsizetype index : std::as_const(order))
        rows.append({{found[index].nombre, found[index].prescripcion}, found[index].id, {}});
    // Removed only now, so a failed query leaves the drugs listed before.
    m_drugs->removeAllRows();
    m_drugs->addRows(rows);
}

void RecetasPage::RecetasInsertarMedicamentos()
{
    const int drug = m_drugs->selectedRow();
    // A line needs a drug to copy and a stored prescription to belong to.
    if (drug < 0 || !prescriptionShown())
        return;
    DatabaseRecord record;
    record.Column(QStringLiteral("id_receta"), m_id->text());
    // The line takes the drug's texts, not its key, so it stands on its own beside the catalogue.
    record.Column(QStringLiteral("med"), m_drugs->cellText(drug, 0));
    record.Column(QStringLiteral("pres"), m_drugs->cellText(drug, 1));
    if (!app().QelDB.InsertRecord(QStringLiteral("detalles_recetas"), record))
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + app().QelDB.ErrorMessage());
    if (QWidget* focused = window()->focusWidget())
        focused->clearFocus();
}

bool RecetasPage::printsDrugLines() const
{
    // Drug lines are the default: having no choice selected counts as drug lines too, and index 1
    // alone means the treatment text.
    return m_printMode->selectedIndex() != 1;
}

QString RecetasPage::shownPrescription() const
{
    return m_id->text();
}

RecetasPage::ShownTexts RecetasPage::shownTexts() const
{
    QStringList signs;
    for (const QLineEdit* sign : m_vitals)
        signs.append(sign->text());
    // Filled by position, and nearly all members are texts, so a change of their order in
    // ShownTexts would swap fields without a compile error. The signs keep the order of m_vitals,
    // which PrescriptionVitals expects.
    return {m_hora->text(), m_diagnosis->text(), m_treatment->toPlainText(), signs, m_nextAppointment->currentText()};
}

bool RecetasPage::printsOnLetterPaper() const
{
    // With anything else chosen, or nothing, printing goes by the physician's layout code.
    return m_paper->selectedIndex() == 1;
}

void RecetasPage::showPaperChooser(bool shown)
{
    m_paper->setVisible(shown);
}

void RecetasPage::Canvas86_MouseDown()
{
    PrescriptionPrintouts(m_panel).printShownPrescription();
}

void RecetasPage::reselectShownPrescription()
{
    // The id on the page goes first; the shared one stands in when the page holds none.
    selectPrescription(m_id->text().isEmpty() ? Variables::mCurrentRecetaID : m_id->text());
}

// Selecting the row shows its prescription afresh from the database.
void RecetasPage::selectPrescription(const QString& key)
{
    if (key.isEmpty())
        return;
    m_list->selectRowByTag(QVariant(key.toLongLong()));
}

bool RecetasPage::prescriptionShown() const
{
    if (m_id->text().isEmpty())
        return false;
    // Asks the database instead of relying on the id alone, as the prescription may have been
    // deleted since it was shown. A failed read also counts as not shown, so no line is added to
    // it.
    std::optional<RecordSet> row = app().QelDB.IDRecetas(m_id->text());
    return row && !row->AfterLastRow();
}

void RecetasPage::refreshDrugLines()
{
    // The grid and both print lists are read by the same shared id, so it must be set, or emptied,
    // before this call.
    DetallesLista(Variables::mCurrentRecetaID);
    RecetasListaDetalle();
    RecetasListaDetalle1();
}

void RecetasPage::filterDrugs(const QString& filter)
{
    // Remembered after RecetasLimpiar has emptied it, which is why callers that clear the page
    // filter the drugs afterwards.
    m_panel.state().mCurrentCatalogoFiltro = filter;
    RecetasListaCatalogo(filter);
}

void RecetasPage::newPrescription()
{
    // The prescription shown is stored before the page clears for the new one; a refused store keeps it.
    if (!storeShownPrescription() || !RecetasNuevo())
        return;
    // RecetasNuevo leaves the shared id empty. This save sets it again from m_id and brings the
    // new row into the list, and both the loading and the selecting below depend on that.
    RecetasGuardar();
    filterDrugs(QStringLiteral("0"));
    // Loading the stored record also sets the creation time the lock status goes by, which
    // RecetasNuevo does not touch.
    RecetasMostrar(Variables::mCurrentRecetaID);
    selectPrescription(Variables::mCurrentRecetaID);
    refreshDrugLines();
    // The new prescription is typed from its first field on, the blood pressure.
    m_vitals.at(0)->setFocus(Qt::OtherFocusReason);
}

void RecetasPage::savePrescription()
{
    // Taken before the save, which replaces the listed rows.
    const QString saved = m_id->text();
    // Shown again from the database only once stored: a refused save keeps what was typed.
    if (RecetasGuardar())
        selectPrescription(saved);
}

void RecetasPage::deletePrescription()
{
    // Clearing the page does not reset this flag, so an emptied page gets past it and is caught by
    // the empty id in RecetasEliminar.
    if (!m_recetaID) {
        platform::dialogs().MsgBox(SelectFirst);
        return;
    }
    RecetasEliminar();
    filterDrugs(QStringLiteral("0"));
    // Either the next prescription is selected by now or the shared id is empty; after a cancelled
    // delete the same lines are simply read again.
    refreshDrugLines();
}

void RecetasPage::addEmptyLine()
{
    refreshLockStatus();
    if (!prescriptionShown())
        return;
    DatabaseRecord record;
    record.Column(QStringLiteral("id_receta"), m_id->text());
    record.Column(QStringLiteral("med"), QString());
    record.Column(QStringLiteral("pres"), QString());
    const bool added = app().QelDB.InsertRecord(QStringLiteral("detalles_recetas"), record);
    if (!added)
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + app().QelDB.ErrorMessage());
    // Read back before editing starts, so that the new line is in the grid as its last row. After
    // a refused insert the grid is refreshed but no row opens, as the last one would be an older
    // line.
    refreshDrugLines();
    if (added)
        m_grid->editLastRow();
}

void RecetasPage::deleteTickedLines()
{
    QList<qint64> ticked;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        // Keys are collected rather than row numbers, because the rows change once the grid is
        // refilled.
        if (m_grid->isTicked(row))
            ticked.append(*m_grid->rowTag(row));
    }
    m_grid->setAllTicked(false);
    if (ticked.isEmpty())
        return;
    if (const std::optional<QString> failure = DeleteRecords(ticked))
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + *failure);
    refreshDrugLines();
}

void RecetasPage::addPickedDrug()
{
    if (m_drugs->selectedRow() < 0 || !prescriptionShown())
        return;
    const QString shown = m_id->text();
    RecetasInsertarMedicamentos();
    // The texts typed on the page are saved along with the new line. After a refused save the
    // prescription is not loaded again, yet the drug lines below are, so the added line still
    // shows.
    if (RecetasGuardar())
        selectPrescription(shown);
    refreshDrugLines();
}

void RecetasPage::openCatalogue()
{
    // The catalogue page leaves nothing of the prescription unsaved behind it.
    const QString shown = m_id->text();
    // The id is captured by value, so the callback does not depend on this method's variables.
    // Storing the page lists the prescriptions anew, hence the row is selected again.
    m_panel.showPage(PageIndex::Catalogo, [this, shown] {
        selectPrescription(shown);
        m_panel.catalogo().showEveryDrug();
    });
}

// Every choice copies its template, the one chosen last included.
void RecetasPage::chooseTemplate(qint64 key)
{
    m_templateKey->setText(QString::number(key));
    // A template deleted since the picker was filled leaves the treatment as it is.
    TemplatePicker::replaceTexts(QString::number(key), nullptr, m_treatment);
}

bool RecetasPage::eventFilter(QObject* watched, QEvent* event)
{
    // Both Enter keys add the selected drug when released; the event then goes on to the base
    // class like any other.
    if (watched == m_drugs->focusProxy() && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            addPickedDrug();
    }
    return PatientRecordPage::eventFilter(watched, event);
}

bool RecetasPage::storeShown()
{
    // Without a patient there is nothing to save, and true lets the caller go on.
    return Variables::mCurrentPacienteID.isEmpty() || RecetasGuardar();
}

void RecetasPage::openForCurrentPatient()
{
    // Drops what the fields hold without storing it, so the previous patient's prescription must
    // have been saved before.
    RecetasLimpiar();
    RecetasActivar(false);
    RecetasLista(Variables::mCurrentPacienteID, QString());
    filterDrugs(QStringLiteral("0"));
    refreshDrugLines();
    // Comes last, because selecting a row enables the fields and loads its prescription, which the
    // clearing and disabling above would undo. For a patient without prescriptions the page stays
    // empty and disabled.
    m_list->selectRow(0);
}
