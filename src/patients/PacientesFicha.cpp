// The patient page's record operations: showing, saving, creating, deleting, clearing and
// enabling the identification sheet, the heart flags and the age.
#include "patients/PacientesPage.h"

#include "app/App.h"
#include "app/DeleteConfirmation.h"
#include "app/StoredPictureReader.h"
#include "app/CalendarDifference.h"
#include "app/Variables.h"
#include "app/WorkWithProgress.h"
#include "patients/PatientColumnsRead.h"
#include "database/WritesWhileWindowDraws.h"
#include "history/HistoriaClinicaPage.h"
#include "mainwindow/Panel.h"
#include "mainwindow/SubNavigation.h"
#include "dialogs/RecordDatePicker.h"
#include "patients/DayFirstDate.h"
#include "patients/HeartFlags.h"
#include "patients/PatientRow.h"
#include "patients/IdentificationSheet.h"
#include "patients/PatientPhotoFrame.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/PictureReader.h"
#include "widgets/DateTyping.h"
#include "widgets/PageControls.h"
#include "widgets/PickListCombo.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

const QString ChoosePatient = QStringLiteral("Antes de continuar, selecciona un paciente.");
const QString Femenino = QStringLiteral("Femenino");
const QString Masculino = QStringLiteral("Masculino");
const QString Si = QStringLiteral("Si");
const QString StampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

enum Specialty : int { Ginecologia = 1, Pediatria = 3, MedicoGeneral = 4, Psicologia = 5 };

// A creation stamp as stored: "YYYY-MM-DD HH:MM:SS", or the date alone.
QDateTime readStamp(const QString& stored)
{
    const QDateTime moment = QDateTime::fromString(stored, StampFormat);
    if (moment.isValid())
        return moment;
    const QDate date = QDate::fromString(stored.left(10), Qt::ISODate);
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

// The columns the sheet shows.
const QStringList CardColumns{
    QStringLiteral("paciente_ID"), QStringLiteral("paciente_apellidos"), QStringLiteral("paciente_nombre"),
    QStringLiteral("paciente_nacimiento"), QStringLiteral("paciente_telefonos"), QStringLiteral("paciente_celular"),
    QStringLiteral("paciente_curp"), QStringLiteral("paciente_email"), QStringLiteral("paciente_direccion"),
    QStringLiteral("paciente_refenrenciado"), QStringLiteral("paciente_responsable"), QStringLiteral("paciente_recurrente"),
    QStringLiteral("paciente_star"), QStringLiteral("paciente_genero"), QStringLiteral("nombre_foto"), QStringLiteral("creacion"),
    QStringLiteral("hcp_papa"), QStringLiteral("hcp_papaedad"), QStringLiteral("hcp_papaprofesion"), QStringLiteral("hcp_mama"),
    QStringLiteral("hcp_mamaedad"), QStringLiteral("hcp_mamaocupacion"), QStringLiteral("hc_grupo")};

} // namespace

void PacientesPage::PacientesMostrarFicha(const QString& id)
{
    if (id.isEmpty())
        return;
    // The photo, a camera's megabytes perhaps, is read apart, away from the window's thread.
    m_cardAwaited = false;
    m_cardRead->read(id, CardColumns);
    if (m_cardRead->pending()) {
        m_cardAwaited = true;
        awaitPatient();
    }
}

bool PacientesPage::cardOnItsWay() const
{
    return m_cardRead->pending();
}

void PacientesPage::showCard(const QueryRows& rows)
{
    if (!rows.read()) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + rows.errorMessage);
        return;
    }
    if (rows.rows.isEmpty())
        return; // no such patient: the sheet stays as it is
    const QStringList& cells = rows.rows.first();
    const auto text = [&](const char* column) { return cells.value(rows.columnIndex(QLatin1String(column))); };
    const QString id = text("paciente_ID");
    if (id != Variables::mCurrentPacienteID)
        return; // another patient is current by now
    if (std::exchange(m_cardAwaited, false))
        PacientesActivar(true);
    giveKeyboardToSurnames();

    m_panel.showPatientInHeaders(text("paciente_ID"), text("paciente_apellidos"), text("paciente_nombre"));
    PageControls::showText(m_sheet->papellidos, text("paciente_apellidos"));
    PageControls::showText(m_sheet->pnombres, text("paciente_nombre"));
    Variables::nombre_paciente = text("paciente_apellidos") + QLatin1Char(' ') + text("paciente_nombre");
    showBirthDate(text("paciente_nacimiento"));

    PageControls::showText(m_sheet->ptelefono, text("paciente_telefonos"));
    PageControls::showText(m_sheet->pcelular, text("paciente_celular"));
    PageControls::showText(m_sheet->pid, text("paciente_curp"));
    PageControls::showText(m_sheet->pcorreo, text("paciente_email"));
    PageControls::showText(m_sheet->pdireccion, text("paciente_direccion"));
    m_sheet->preferencia->setEditText(text("paciente_refenrenciado"));
    PageControls::showText(m_sheet->presponsable, text("paciente_responsable"));
    m_featuredText->setText(text("paciente_recurrente"));
    m_photoName->setText(text("nombre_foto"));

    if (app().Especialidad == Pediatria) {
        PageControls::showText(m_sheet->hcp_papa, text("hcp_papa"));
        PageControls::showText(m_sheet->hcp_papaedad, text("hcp_papaedad"));
        PageControls::showText(m_sheet->hcp_papaprofesion, text("hcp_papaprofesion"));
        PageControls::showText(m_sheet->hcp_mama, text("hcp_mama"));
        PageControls::showText(m_sheet->hcp_mamaedad, text("hcp_mamaedad"));
        PageControls::showText(m_sheet->hcp_mamaocupacion, text("hcp_mamaocupacion"));
        m_sheet->hc_grupo2->setEditText(text("hc_grupo"));
    }

    showCreation(text("creacion"));
    showFeatured(m_featuredText->text());

    Variables::paciente_star = text("paciente_star");
    m_hearts->showFlag(Variables::paciente_star);

    const QString sex = text("paciente_genero");
    if (sex.isEmpty())
        m_sheet->SegmentedControlSexo->clearSelection();
    else if (sex == Femenino)
        m_sheet->SegmentedControlSexo->select(0);
    else if (sex == Masculino)
        m_sheet->SegmentedControlSexo->select(1);

    // A photo still being stored shows rather than the one its row holds yet.
    if (const PhotoBeingStored* being = photoBeingStored(id)) {
        m_photoReader->cancel();
        m_photoShownFor = id;
        m_photoName->setText(being->fileName);
        m_photo->showPhoto(being->display);
    } else {
        showStoredPhoto(id);
    }
    const QDate birth = m_sheet->DateControl1->date();
    m_sheet->pedad->setText(m_birthDateKnown ? PAEDAD(birth.year(), birth.month(), birth.day()) : QString());
    if (!m_birthDateKnown)
        Variables::pedad2.clear(); // no age of the patient shown before
    rememberShownCard();
}

DateTyping& PacientesPage::birthDateTyping() const
{
    return *m_sheet->DateControl1->findChild<DateTyping*>();
}

// A birth date that is empty (as a new patient's) or names no date shows as no date, with no
// age, and is kept as it is unless the user sets a date.
void PacientesPage::showBirthDate(const QString& stored)
{
    QDateEdit* control = m_sheet->DateControl1;
    DateTyping& typing = birthDateTyping();
    const QDate birth = DayFirstDate::read(stored);
    // Out of the control's range it would show another date, and a save would store that one.
    const bool shown = birth.isValid() && birth > typing.noDate() && birth <= control->maximumDate();
    m_storedBirthDate = stored;
    m_birthDateKnown = shown;
    typing.dropRefusal();
    const QSignalBlocker quiet(control);
    control->setDate(shown ? birth : typing.noDate());
}

// strCreacion holds the creation moment when the stored stamp reads, else the moment of display.
void PacientesPage::showCreation(const QString& stored)
{
    const QDateTime created = readStamp(stored);
    if (!created.isValid()) {
        m_state.strCreacion = platform::clock().now();
        return;
    }
    m_creation->showDateTime(created);
    Variables::pcreacion = created.toString(StampFormat);
    m_state.strCreacion = created;
}

void PacientesPage::showFeatured(const QString& stored)
{
    if (stored.isEmpty() || stored == QStringLiteral("No")) {
        m_featured->setChecked(false);
        m_photo->setFeatured(false);
    } else if (stored == Si) {
        m_featured->setChecked(true);
        m_photo->setFeatured(true);
    }
}

void PacientesPage::showStoredPhoto(const QString& patientId)
{
    if (patientId != m_photoShownFor)
        m_photo->showNoPhoto();
    m_photoShownFor = patientId;
    m_photoReader->read(patientId, PatientPhotoFrame::FrameSize);
}

void PacientesPage::showReadPhoto(const QString& patientId, const QImage& photo)
{
    if (patientId != m_photoShownFor || patientId != Variables::mCurrentPacienteID || photoBeingStored(patientId))
        return;
    if (photo.isNull())
        m_photo->showNoPhoto();
    else
        m_photo->showPhoto(photo);
}

QString PacientesPage::sexText() const
{
    switch (m_sheet->SegmentedControlSexo->selectedIndex()) {
    case 0: return Femenino;
    case 1: return Masculino;
    default: return QString();
    }
}

QString PacientesPage::birthDateText() const
{
    return m_birthDateKnown ? DayFirstDate::write(m_sheet->DateControl1->date()) : m_storedBirthDate;
}

std::optional<QDate> PacientesPage::shownBirthDate() const
{
    if (!m_birthDateKnown)
        return std::nullopt;
    return m_sheet->DateControl1->date();
}

ShownIdentification PacientesPage::shownIdentification() const
{
    return {m_sheet->pedad->text(),        sexText(),
            m_sheet->ptelefono->text(),    m_sheet->pdireccion->text(),
            m_sheet->hcp_papa->text(),     m_sheet->hcp_papaedad->text(),
            m_sheet->hcp_papaprofesion->text(), m_sheet->hcp_mama->text(),
            m_sheet->hcp_mamaedad->text(), m_sheet->hcp_mamaocupacion->text(),
            m_sheet->hc_grupo2->currentText()};
}

QList<ColumnBinding> PacientesPage::cardBindings()
{
    const auto column = [](const char* name) { return QLatin1String(name); };
    QList<ColumnBinding> bindings{
        {column("paciente_apellidos"), m_sheet->papellidos},
        {column("paciente_nombre"), m_sheet->pnombres},
        {column("paciente_nacimiento"), m_sheet->DateControl1, [this] { return birthDateText(); }},
        {column("paciente_recurrente"), m_featuredText},
        {column("paciente_genero"), m_sheet->SegmentedControlSexo, [this] { return sexText(); }},
        {column("paciente_telefonos"), m_sheet->ptelefono},
        {column("paciente_celular"), m_sheet->pcelular},
        {column("paciente_email"), m_sheet->pcorreo},
        {column("paciente_direccion"), m_sheet->pdireccion},
        {column("paciente_refenrenciado"), m_sheet->preferencia},
        {column("paciente_responsable"), m_sheet->presponsable},
        {column("paciente_curp"), m_sheet->pid},
        {column("paciente_edad"), m_sheet->pedad},
        {column("paciente_star"), m_hearts, [] { return Variables::paciente_star; }},
    };
    if (app().Especialidad == Pediatria) {
        bindings.append({{column("hcp_papa"), m_sheet->hcp_papa},
                         {column("hcp_papaedad"), m_sheet->hcp_papaedad},
                         {column("hcp_papaprofesion"), m_sheet->hcp_papaprofesion},
                         {column("hcp_mama"), m_sheet->hcp_mama},
                         {column("hcp_mamaedad"), m_sheet->hcp_mamaedad},
                         {column("hcp_mamaocupacion"), m_sheet->hcp_mamaocupacion},
                         {column("hc_grupo"), m_sheet->hc_grupo2}});
    }
    return bindings;
}

void PacientesPage::rememberShownCard()
{
    m_card = FieldGroup(cardBindings());
    m_shownCreation = Variables::pcreacion;
}

std::optional<QString> PacientesPage::creationToStore(const QDateTime& now) const
{
    const std::optional<CalendarDifference> elapsed = CalendarDifference::between(m_state.strCreacion, now);
    if ((elapsed ? elapsed->hours : 0) < 1 && !Variables::pcreacion.isEmpty())
        return Variables::pcreacion;
    return std::nullopt;
}

bool PacientesPage::birthDateRefused() const
{
    const QString entry = birthDateTyping().refusedEntry();
    if (entry.isEmpty())
        return false;
    platform::dialogs().MsgBox(
        QStringLiteral("La fecha de nacimiento %1 no es válida: corrígela antes de continuar.").arg(entry));
    return true;
}

bool PacientesPage::storeCard(bool everything)
{
    // The sheet holds nothing of the patient yet.
    if (cardOnItsWay())
        return true;
    // Stored now, the patient would keep the former date and the entry would be lost unseen.
    if (birthDateRefused())
        return false;
    QelDatabase& database = app().QelDB;
    const QDateTime now = platform::clock().now();
    bool failed = false;
    // The photo is not read: the row is only written, which the writer commits while the window
    // goes on drawing (the engine rewrites a camera's photo with any cell of the row).
    if (std::optional<RecordSet> patient = PatientRow::editable(database, Variables::mCurrentPacienteID); !patient) {
        failed = true;
    } else if (!patient->AfterLastRow()) {
        const WritesWhileWindowDraws onTheWriter(database);
        patient->Edit();
        if (everything)
            m_card.storeAll(*patient);
        else
            m_card.store(*patient);
        // The creation date stays open to the picker while the hours part of the time since
        // it is 0, and locks after that.
        if (const std::optional<QString> creation = creationToStore(now);
            creation && (everything || *creation != m_shownCreation))
            patient->Assign(QStringLiteral("creacion"), *creation);
        patient->Assign(QStringLiteral("visita"), now.toString(StampFormat));
        failed = !patient->Update();
    }
    if (failed) {
        // The sheet keeps what the user typed, for another try: showing the patient again
        // would replace it with the stored row.
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + database.ErrorMessage());
        return false;
    }
    rememberShownCard();
    showStoredRow();
    // The record pages, and the printouts they make, name the patient as now stored.
    m_panel.showPatientInHeaders(Variables::mCurrentPacienteID, m_sheet->papellidos->text(), m_sheet->pnombres->text());
    return true;
}

bool PacientesPage::storeCardChanges()
{
    if (Variables::mCurrentPacienteID.isEmpty() || cardOnItsWay())
        return true;
    const std::optional<QString> creation = creationToStore(platform::clock().now());
    const bool birthDateTyped = !birthDateTyping().refusedEntry().isEmpty();
    if (!m_card.changed() && !(creation && *creation != m_shownCreation) && !birthDateTyped)
        return true;
    return storeCard(false);
}

bool PacientesPage::PacientesGuardarFicha()
{
    if (Variables::mCurrentPacienteID.isEmpty()) {
        platform::dialogs().MsgBox(ChoosePatient);
        return false;
    }
    if (!storeCard(true))
        return false;

    if (m_state.ActivarBuscar) {
        fillList(PatientListStatements::one(Variables::mCurrentPacienteID), AfterFill::ChooseFirstRow);
        return true;
    }
    // The list shows again what it showed, so that the patient's row follows the save.
    fillList(m_listed, m_state.mSeleccionar ? AfterFill::ChooseCurrentPatient : AfterFill::Nothing);
    return true;
}

void PacientesPage::PacienteID()
{
    Variables::mCurrentPacienteID = QString::number(app().QelDB.GenerarPacienteID());
}

void PacientesPage::PacientesNuevo()
{
    if (!storeCardChanges())
        return;
    PacientesLimpiar();
    PacientesActivar(true);
    m_state.ActivarBuscar = true;
    PacienteID();
    Variables::pcreacion = platform::clock().now().toString(StampFormat);

    DatabaseRecord record;
    record.Column(QStringLiteral("paciente_ID"), Variables::mCurrentPacienteID.toLongLong());
    record.Column(QStringLiteral("paciente_nacimiento"), QStringLiteral(""));
    record.Column(QStringLiteral("paciente_apellidos"), m_sheet->papellidos->text());
    record.Column(QStringLiteral("paciente_nombre"), m_sheet->pnombres->text());
    record.Column(QStringLiteral("creacion"), Variables::pcreacion);
    record.Column(QStringLiteral("medico"), Variables::MedicoID);
    record.Column(QStringLiteral("centro"), QStringLiteral("1"));
    if (!app().QelDB.InsertRecord(QStringLiteral("paciente"), record)) {
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + app().QelDB.ErrorMessage());
        // No row was made: there is no patient to fill in, and the key must not stay current.
        Variables::mCurrentPacienteID.clear();
        Variables::pcreacion.clear();
        m_state.ActivarBuscar = false;
        awaitPatient();
        m_panel.subNavigation().setPatientLabelsEnabled(false);
        return;
    }
    PacientesMostrarFicha(Variables::mCurrentPacienteID);
    fillList(PatientListStatements::one(Variables::mCurrentPacienteID), AfterFill::ChooseFirstRow);
    // The new patient's surnames are typed first; a sheet still waiting for its row takes the
    // keyboard as the row arrives.
    m_newPatient = Variables::mCurrentPacienteID;
    giveKeyboardToSurnames();
}

void PacientesPage::giveKeyboardToSurnames()
{
    if (m_newPatient.isEmpty() || !m_sheet->papellidos->isEnabled())
        return;
    // Another patient chosen meanwhile keeps the keyboard where the user put it.
    if (std::exchange(m_newPatient, QString()) == Variables::mCurrentPacienteID)
        m_sheet->papellidos->setFocus(Qt::OtherFocusReason);
}

void PacientesPage::PacientesActivar(bool enable)
{
    const std::initializer_list<QWidget*> controls{
        m_sheet->papellidos, m_sheet->pnombres, m_sheet->pedad, m_sheet->SegmentedControlSexo->segment(0),
        m_sheet->SegmentedControlSexo->segment(1), m_sheet->preferencia, m_sheet->ptelefono, m_sheet->pcelular,
        m_sheet->pcorreo, m_sheet->pdireccion, m_sheet->presponsable, m_sheet->pid, m_featured,
        m_sheet->SegmentedControlSexo, m_sheet->DateControl1, m_sheet->hcp_papa,
        m_sheet->hcp_papaedad, m_sheet->hcp_papaprofesion, m_sheet->hcp_mama, m_sheet->hcp_mamaedad,
        m_sheet->hcp_mamaocupacion, m_sheet->hc_grupo2, m_creation};
    // A control greyed out with the keyboard would hand it on to the next one, the photo button
    // beside the sheet (Space would open its chooser): the keyboard goes to the patient list.
    if (QWidget* focused = QApplication::focusWidget(); !enable && focused) {
        for (QWidget* control : controls) {
            if (control == focused || control->isAncestorOf(focused)) {
                m_list->setFocus();
                break;
            }
        }
    }
    for (QWidget* control : controls) {
        if (control != m_creation)
            control->setEnabled(enable);
    }
    m_creation->setActive(enable);
    emit sheetEnabled(enable);
}

void PacientesPage::PacientesEliminar()
{
    if (Variables::mCurrentPacienteID.isEmpty()) {
        platform::dialogs().MsgBox(ChoosePatient);
        return;
    }
    if (!DeleteConfirmation::ask(QStringLiteral("¿Deseas eliminar el paciente seleccionado?"),
                                 QStringLiteral("El paciente se eliminara permanentemente.")))
        return;

    // The patient's row leaves the list only once the deletion is committed.
    QelDatabase& database = app().QelDB;
    bool deleted = false;
    WorkWithProgress::showWhile(QStringLiteral("Eliminar paciente"), QStringLiteral("Eliminando el paciente y todos sus registros…"),
                                [&] { deleted = database.EliminarPacientes(Variables::mCurrentPacienteID); });
    if (!deleted) {
        platform::dialogs().MsgBox(QStringLiteral("Error al eliminar el paciente: ") + database.ErrorMessage());
        return;
    }
    PacientesLista(PatientListStatements::all());
    PacientesLimpiar();
}

void PacientesPage::PacientesLimpiar()
{
    for (QLineEdit* field : {m_sheet->papellidos, m_sheet->pnombres, m_sheet->pedad, m_photoName, m_sheet->pcelular,
                             m_sheet->ptelefono, m_featuredText, m_sheet->pcorreo, m_sheet->pdireccion,
                             m_sheet->presponsable, m_sheet->pid})
        field->clear();
    m_sheet->preferencia->clearEditText();
    m_photoReader->cancel();
    m_photoShownFor.clear();
    m_photo->showNoPhoto();
    m_photo->setFeatured(false);
    Variables::mCurrentPacienteID.clear();
    Variables::pcreacion.clear();
    Variables::paciente_star.clear();

    switch (app().Especialidad) {
    case Ginecologia:
    case MedicoGeneral:
    case Psicologia:
        m_sheet->SegmentedControlSexo->clearSelection();
        break;
    case Pediatria:
        for (QLineEdit* field : {m_sheet->hcp_papa, m_sheet->hcp_papaedad, m_sheet->hcp_papaprofesion, m_sheet->hcp_mama,
                                 m_sheet->hcp_mamaedad, m_sheet->hcp_mamaocupacion})
            field->clear();
        m_sheet->hc_grupo2->clearEditText();
        break;
    default:
        break;
    }
    // Nothing of the patient shown last stays: not its dates, heart flag or featured tick.
    showBirthDate(QString());
    m_creation->showDateTime(platform::clock().now());
    m_hearts->showFlag(QString());
    m_featured->setChecked(false);
    m_panel.historia().PacientesLimpiar();
    rememberShownCard();
    // What would be typed now would belong to no one.
    awaitPatient();
}

void PacientesPage::star(int number)
{
    m_hearts->showFlag(QString::number(number));
    Variables::paciente_star = QString::number(number);
}

void PacientesPage::DateControl1_ValueChanged()
{
    // Dates shown from code arrive with the control's signals blocked: this is the user's,
    // unless the steppers went down to no date.
    const QDate birth = m_sheet->DateControl1->date();
    m_birthDateKnown = birth != birthDateTyping().noDate();
    m_sheet->pedad->setText(m_birthDateKnown ? PAEDAD(birth.year(), birth.month(), birth.day()) : QString());
}

QString PacientesPage::PAEDAD(int year, int month, int day) const
{
    const QDate birth(year, month, day);
    const std::optional<CalendarDifference> age =
        birth.isValid() ? CalendarDifference::between(QDateTime(birth, QTime(0, 0)), platform::clock().now())
                        : std::nullopt;
    if (!age)
        return QString();
    Variables::pedad2 = QString::number(age->years) + QStringLiteral(" años");
    return QString::number(age->years) + (age->years == 1 ? QStringLiteral(" año ") : QStringLiteral(" años "))
        + QString::number(age->months) + (age->months == 1 ? QStringLiteral(" mes ") : QStringLiteral(" meses "))
        + QString::number(age->days) + (age->days == 1 ? QStringLiteral(" día ") : QStringLiteral(" días "));
}
