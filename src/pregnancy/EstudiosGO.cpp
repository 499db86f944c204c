/*
 * Builds a two-page form whose input fields sit in one hash keyed by control name, fills them from
 * a patient's row or a note's row, and writes them back when the window closes. The table
 * StudyColumns drives both loading and saving: a field takes part in a record only where the table
 * names a column for it. A note's row is read at once, while a patient's row may arrive after
 * load() has returned, so m_patientRowShown holds back the save until it is there. Modulo, set by
 * open() after the load, tells closeEvent which record to write.
 */
#include "pregnancy/EstudiosGO.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "database/QelDatabase.h"
#include "database/WritesWhileWindowDraws.h"
#include "history/HistoryControls.h"
#include "patients/PatientColumnsRead.h"
#include "patients/PatientRow.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "pregnancy/StudyColumns.h"
#include "widgets/CaptionFont.h"
#include "widgets/FittedText.h"
#include "widgets/IconButton.h"
#include "widgets/Placed.h"
#include "widgets/SecondaryWindow.h"
#include "widgets/TypingHold.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolTip>

namespace {

// Where the page container stands in the window: the pages' controls are placed from here.
const QPoint PagesAt(8, 110);

// Positions are given in window coordinates and shifted into the page's own: onPage(19, 121, 195,
// 23) lands at (11, 11) inside the page, since PagesAt is (8, 110). The size is unchanged.
QRect onPage(int left, int top, int width, int height)
{
    return QRect(QPoint(left, top) - PagesAt, QSize(width, height));
}

// The text is decoded as UTF-8 because captions carry accented letters; the object name is plain
// ASCII, so Latin-1 is enough for it.
QLabel* caption(const char* name, const char* text, QWidget* page, const QRect& geometry)
{
    auto* label = placed(new QLabel(QString::fromUtf8(text), page), geometry);
    label->setObjectName(QLatin1String(name));
    CaptionFont::apply(label);
    return label;
}

QFont georgia(int size)
{
    QFont font(QStringLiteral("Georgia"));
    font.setPointSize(size);
    return font;
}

} // namespace

EstudiosGO::EstudiosGO(QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_patientRow(new PatientColumnsRead(app().QelDB, this))
    , m_typing(new TypingHold(this))
{
    // Connected before open() can start a read, so no arrival is missed.
    connect(m_patientRow, &PatientColumnsRead::arrived, this, &EstudiosGO::showPatientRow);
    SecondaryWindow::setUp(this, QStringLiteral("EstudiosGO"), QStringLiteral("EstudiosGO"), QSize(878, 555));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(64, 64);

    Label1 = SecondaryWindow::heading(QStringLiteral("Exámenes ginecológicos"), this, QRect(20, 10, 840, 71));

    // The stack stands at the same PagesAt that onPage subtracts, so changing the constant moves
    // the frame while the controls keep their place in the window.
    PagePanel1 = placed(new QStackedWidget(this), QRect(PagesAt, QSize(862, 408)));
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    auto* studies = new QWidget(PagePanel1);
    auto* check = new QWidget(PagePanel1);
    buildStudiesPage(studies);
    buildPregnancyCheckPage(check);
    // The order of these two calls must follow the Page enum, studies at 0 and pregnancy check at
    // 1, because open() uses the enum value as the stack index.
    PagePanel1->addWidget(studies);
    PagePanel1->addWidget(check);

    auto* leave = placedIcon("Canvas1", Pictures::regresar_c(), "Salir", this, QPoint(20, 519));
    connect(leave, &IconButton::pressed, this, &EstudiosGO::Canvas1_MouseDown);
}

// Three local helpers create the inputs and enter them in m_fields; the captions are left out of
// the hash because nothing loads or stores them.
void EstudiosGO::buildStudiesPage(QWidget* page)
{
    // Entering the field in m_fields is what makes it cleared, loaded and saved. The name must
    // equal the control name StudyColumns uses, since looking up an unknown name in the hash gives
    // a null pointer.
    const auto field = [this, page](const char* name, const QRect& geometry) {
        QLineEdit* edit = placed(HistoryControls::field(QLatin1String(name), page), geometry);
        edit->setFont(georgia(12));
        m_fields.insert(QLatin1String(name), edit);
        return edit;
    };
    const auto area = [this, page](const char* name, const QRect& geometry) {
        QPlainTextEdit* edit = placed(HistoryControls::area(QLatin1String(name), page), geometry);
        edit->setFont(georgia(14));
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_fields.insert(QLatin1String(name), edit);
        return edit;
    };
    // A date field with its "Hoy" button: the field is 81 wide and the button starts 83 to the
    // right of its left edge, leaving a gap of 2.
    const auto dateWithToday = [this, page, &field](const char* name, const char* button, QPoint at) {
        QLineEdit* date = field(name, QRect(at, QSize(81, 22)));
        date->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
        FittedText::keepDateWhole(date);
        auto* today = placed(new QPushButton(QStringLiteral("Hoy"), page), QRect(at + QPoint(83, 0), QSize(38, 20)));
        today->setObjectName(QLatin1String(button));
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSize(13);
        today->setFont(font);
        // The captured pointer `name` stays valid after this function returns because the callers
        // pass string literals. The call needs `this->` since the local button `today` hides the
        // method of that name.
        connect(today, &QPushButton::clicked, this, [this, name] { this->today(name); });
    };

    caption("LMastografia", "Mastografía.", page, onPage(19, 121, 195, 23));
    caption("LEstudiosgineco2", "Realizado:", page, onPage(19, 156, 138, 23));
    caption("LEstudiosgineco6", "Fecha:", page, onPage(244, 156, 50, 23));
    // Only the corner of the rectangle is used, hence the zero size. (298, 156) becomes (290, 46)
    // on the page, and its button stands at (373, 46).
    dateWithToday("hc_mastografia_fecha", "PushButton2", onPage(298, 156, 0, 0).topLeft());
    field("hc_mastografia_realizado", onPage(19, 182, 400, 22));
    caption("LEstudiosgineco4", "Resultado:", page, onPage(19, 207, 273, 23));
    area("hc_mastografia", onPage(19, 232, 400, 79));

    caption("LEstudiosgineco7", "Ultrasonido.", page, onPage(19, 316, 273, 23));
    caption("LEstudiosgineco8", "Realizado:", page, onPage(19, 351, 98, 23));
    caption("LEstudiosgineco10", "Fecha:", page, onPage(244, 351, 50, 23));
    dateWithToday("hc_usg_fecha", "PushButton3", onPage(298, 351, 0, 0).topLeft());
    field("hc_usg_realizado", onPage(19, 377, 400, 22));
    caption("LEstudiosgineco9", "Resultado:", page, onPage(19, 402, 273, 23));
    area("hc_estudiousg", onPage(19, 427, 400, 79));

    caption("LEstudiosgineco", "Papanicolaou y Colposcopía.", page, onPage(463, 121, 273, 23));
    caption("LEstudiosgineco1", "Papanicolaou realizado:", page, onPage(463, 156, 156, 23));
    caption("LEstudiosgineco13", "Fecha:", page, onPage(690, 156, 50, 23));
    dateWithToday("hc_pap_fecha", "PushButton4", onPage(742, 156, 0, 0).topLeft());
    field("hc_pap_realizado", onPage(463, 182, 400, 22));
    caption("LEstudiosgineco12", "Colposcopía realizado:", page, onPage(463, 207, 155, 23));
    caption("LEstudiosgineco14", "Fecha:", page, onPage(692, 207, 50, 23));
    dateWithToday("hc_colpo_fecha", "PushButton5", onPage(742, 207, 0, 0).topLeft());
    field("hc_colpo_realizado", onPage(463, 232, 400, 22));
    caption("LEstudiosgineco3", "Resultado:", page, onPage(463, 268, 273, 23));
    area("hc_estudiosgo", onPage(463, 293, 398, 79));
    caption("LInfecciones", "Infecciones frecuentes:", page, onPage(463, 402, 208, 23));
    area("hc_infecciones", onPage(463, 427, 398, 75));
}

// Lays out six single-line fields from a table. They join the same hash as the studies page, so
// clearing, loading and saving go over both pages whichever one is shown.
void EstudiosGO::buildPregnancyCheckPage(QWidget* page)
{
    const struct {
        const char* label;
        const char* caption;
        const char* field;
        QRect captionAt;
        QRect fieldAt;
    } checks[] = {
        {"LMastografia1", "F. C. F.", "nep_cfcf", onPage(28, 130, 195, 23), onPage(28, 156, 153, 22)},
        {"LMastografia2", "Fondo Uterino:", "nep_cfu", onPage(251, 130, 153, 23), onPage(251, 156, 153, 22)},
        {"LMastografia3", "Movimientos Fetales:", "nep_cmv", onPage(474, 130, 153, 23), onPage(474, 156, 153, 22)},
        {"LMastografia4", "Presentación:", "nep_cpresentacion", onPage(697, 130, 153, 23), onPage(697, 156, 153, 22)},
        {"LMastografia5", "Ultrasonido:", "nep_cultrasonido", onPage(28, 190, 195, 23), onPage(28, 222, 822, 22)},
        {"LMastografia6", "Comentarios:", "nep_ccomentarios", onPage(28, 256, 195, 23), onPage(28, 288, 822, 22)},
    };
    for (const auto& check : checks) {
        caption(check.label, check.caption, page, check.captionAt);
        QLineEdit* edit = placed(HistoryControls::field(QLatin1String(check.field), page), check.fieldAt);
        edit->setFont(georgia(12));
        m_fields.insert(QLatin1String(check.field), edit);
    }
}

EstudiosGO* EstudiosGO::openForHistory(QWidget* owner, const QString& patientId)
{
    return open(owner, ClinicalHistory, patientId, GynaecologicalStudies, QStringLiteral("Estudios Ginecológicos"));
}

EstudiosGO* EstudiosGO::openForNote(QWidget* owner, const QString& noteId, Page page, const QString& heading)
{
    return open(owner, ProgressNote, noteId, page, heading);
}

// Loads before showing. Modulo is still NoRecord during the load and decides what closing writes,
// so it has to match the record the key belongs to. The window is a child of `owner` and is
// destroyed with it at the latest.
EstudiosGO* EstudiosGO::open(QWidget* owner, Record record, const QString& key, Page page, const QString& heading)
{
    auto* window = new EstudiosGO(owner);
    window->load(key, record);
    window->PagePanel1->setCurrentIndex(page);
    window->Label1->setText(heading);
    window->Modulo = record;
    SecondaryWindow::showOver(window, owner);
    return window;
}

void EstudiosGO::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // No field is focused when the window opens: the window itself holds the focus.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
}

// Writes the date in the form the placeholder asks for, day and month padded to two digits: the
// 5th of March starts with 05/03. An earlier date in the field is replaced.
void EstudiosGO::today(const char* dateField)
{
    HistoryControls::setText(m_fields.value(QLatin1String(dateField)),
                             platform::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
}

// Empties the fields of both pages but leaves PacienteID and m_patientRowShown as they are, so a
// save that follows stores the emptied texts. std::as_const keeps the loop from detaching the
// hash.
void EstudiosGO::Limpiar()
{
    for (QWidget* field : std::as_const(m_fields))
        HistoryControls::setText(field, QString());
}

// Leaves Modulo alone, as MostrarNE does: closing still saves to the record it already names.
void EstudiosGO::MostrarHC(const QString& patientId)
{
    load(patientId, ClinicalHistory);
}

void EstudiosGO::MostrarNE(const QString& noteId)
{
    load(noteId, ProgressNote);
}

void EstudiosGO::load(const QString& key, Record record)
{
    // Clearing comes first so that each early return below leaves an empty form, not the texts of
    // the previous record.
    Limpiar();
    PacienteID = key;
    // Lowered before a new read starts; otherwise a save made while waiting would write emptied
    // fields into the new patient's row.
    m_patientRowShown = false;
    if (key.isEmpty())
        return;
    if (record == ClinicalHistory) {
        loadPatientRow(key);
        return;
    }
    std::optional<RecordSet> row = app().QelDB.IDNotas(key);
    if (!row || row->AfterLastRow())
        return;
    for (const StudyColumn& column : StudyColumns::all()) {
        // A column with no counterpart in the note is skipped, and its field stays empty from the
        // clearing above.
        if (column.noteColumn)
            HistoryControls::setText(m_fields.value(QLatin1String(column.control)), row->Text(QLatin1String(column.noteColumn)));
    }
    row->Close();
}

// Asks for the study columns alone, plus paciente_ID, which showPatientRow compares with the key
// to know whose row has come.
void EstudiosGO::loadPatientRow(const QString& patientId)
{
    QStringList columns{QStringLiteral("paciente_ID")};
    for (const StudyColumn& column : StudyColumns::all()) {
        if (column.historyColumn)
            columns << QLatin1String(column.historyColumn);
    }
    m_patientRow->read(patientId, columns);
    // With nothing pending there is no wait to cover, so the fields stay enabled.
    if (!m_patientRow->pending())
        return;
    // The fields take no typing until the row is there; what is typed after a click is kept.
    const QList<QWidget*> fields = m_fields.values();
    for (QWidget* field : fields)
        field->setEnabled(false);
    m_typing->hold(fields);
}

// Takes the row when it arrives. The fields are enabled first, on failure too, so an error never
// leaves the form locked; the held typing is released last, after the row's texts are in, because
// setting them later would overwrite it.
void EstudiosGO::showPatientRow(const QueryRows& rows)
{
    for (QWidget* field : std::as_const(m_fields))
        field->setEnabled(true);
    // m_patientRowShown stays false here, so closing after a failed read stores nothing and the
    // row keeps its studies instead of being overwritten with blanks.
    if (!rows.read()) {
        m_typing->drop();
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + rows.errorMessage);
        return;
    }
    // value(0) gives an empty list when there are no rows. The comparison with PacienteID below
    // discards a row that belongs to another key than the one the window now holds.
    const QStringList cells = rows.rows.value(0);
    // A key without a row leaves the form empty, and nothing to store.
    if (!rows.rows.isEmpty() && cells.value(rows.columnIndex(QStringLiteral("paciente_ID"))) == PacienteID) {
        for (const StudyColumn& column : StudyColumns::all()) {
            if (column.historyColumn)
                HistoryControls::setText(m_fields.value(QLatin1String(column.control)),
                                         cells.value(rows.columnIndex(QLatin1String(column.historyColumn))));
        }
        // From here on save() may write the fields into the patient's row.
        m_patientRowShown = true;
    }
    m_typing->release();
}

bool EstudiosGO::GuardarHC()
{
    return save(ClinicalHistory);
}

bool EstudiosGO::GuardarNE()
{
    return save(ProgressNote);
}

// Returns true also when there was nothing to write: the result means that nothing failed, not
// that something was stored. closeEvent relies on this to let a window without a record close.
bool EstudiosGO::save(Record record)
{
    // An empty key, or a record deleted since the window opened, has nowhere to go.
    if (PacienteID.isEmpty())
        return true;
    // Until the patient's row is shown the window holds nothing of it to store.
    if (record == ClinicalHistory && !m_patientRowShown)
        return true;
    QelDatabase& database = app().QelDB;
    // The patient's row of the key alone: the update writes only the studies, never reading the photo.
    std::optional<RecordSet> row =
        record == ClinicalHistory ? PatientRow::editable(database, PacienteID) : database.IDNotas(PacienteID);
    // No record set means the query itself failed and is reported; a set already past its last row
    // means the record does not exist and counts as done.
    if (!row) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + database.ErrorMessage());
        return false;
    }
    if (row->AfterLastRow())
        return true;
    row->Edit();
    for (const StudyColumn& column : StudyColumns::all()) {
        // The table gives a column name per kind of record, null where the study has none there.
        // Each named column is assigned, changed or not, so an emptied field empties its column.
        const char* name = record == ClinicalHistory ? column.historyColumn : column.noteColumn;
        if (name)
            row->Assign(QLatin1String(name), HistoryControls::text(m_fields.value(QLatin1String(column.control))));
    }
    // The engine writes the row whole, a camera's photo with it: longer than a frame.
    const bool stored = storeWhileWindowDraws(database, [&] { return row->Update(); });
    // Closed before the message, so that the row is not held open while the message is up.
    row->Close();
    if (!stored)
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + database.ErrorMessage());
    return stored;
}

// Does no saving of its own: close() leads to closeEvent, which writes the record. The tip is a
// window of its own and is hidden first so that it does not stay behind.
void EstudiosGO::Canvas1_MouseDown()
{
    QToolTip::hideText();
    close();
}

// Every way out saves, as "Salir" does; a failed save keeps the window open with what was typed.
void EstudiosGO::closeEvent(QCloseEvent* event)
{
    // Starts true so that a window with Modulo at NoRecord closes without a save.
    bool saved = true;
    if (Modulo == ClinicalHistory)
        saved = GuardarHC();
    else if (Modulo == ProgressNote)
        saved = GuardarNE();
    if (!saved) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
