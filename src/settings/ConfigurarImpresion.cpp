/*
 * Carries the print columns of one `config` row into the window's controls and properties and back
 * into the row. PrintColumns::all() drives every such pass, and each column's kind picks its
 * holder, so load, comparison and save cover the same columns. Mostrar clears the form, fills it
 * from the row and snapshots the result in m_shown; hasEdits compares the form with that snapshot,
 * and closeEvent calls Guardar only when they differ. A failed load is remembered in
 * m_loadFailure, which blocks later saves until a Mostrar succeeds.
 */
#include "settings/ConfigurarImpresion.h"

#include "app/App.h"
#include "database/QelDatabase.h"
#include "history/AttachmentSlots.h"
#include "platform/Dialogs.h"
#include "platform/PictureReader.h"
#include "settings/DefaultPrintLayout.h"
#include "settings/PrintColumns.h"
#include "settings/PrintedSettingsRow.h"
#include "settings/RowUpdate.h"
#include "settings/StoredTextArea.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

const QString SelectRow = QStringLiteral("SELECT * FROM config WHERE ID=?");
const QString Si = QStringLiteral("Si");
const QString MissingRow = QStringLiteral("No existe el registro.");

} // namespace

ConfigurarImpresion::ConfigurarImpresion(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ConfigurarImpresion"));
    setAttribute(Qt::WA_DeleteOnClose);
    // One window at a time: while it is open the main window, and so its toolbar item, waits.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Configurar"));
    setMinimumSize(64, 64);
    resize(Width, Height);
    buildForm();
    // Has to follow buildForm, whose last step fills m_flagBoxes; the lookup here would otherwise
    // find no boxes.
    connectFlags();
}

QString ConfigurarImpresion::settingProperty(const char* column) const
{
    return property(column).toString();
}

// The lambda copies only the pointer to the column name, so the names in PrintColumns have to
// outlive the window.
void ConfigurarImpresion::connectFlags()
{
    for (const PrintColumn& column : PrintColumns::all()) {
        if (column.kind != PrintColumn::Kind::Flag)
            continue;
        // On every change of state, the user's or the window's own.
        connect(m_flagBoxes.value(QLatin1String(column.name)), &QCheckBox::toggled, this,
            [this, name = column.name](bool ticked) { setProperty(name, ticked ? Si : QString()); });
    }
}

// A flag is read from its window property, not from its box, so its text is whatever was loaded
// until the box changes state.
QString ConfigurarImpresion::heldText(const PrintColumn& column) const
{
    const QString name = QLatin1String(column.name);
    switch (column.kind) {
    case PrintColumn::Kind::Field: return m_fields.value(name)->text();
    case PrintColumn::Kind::Area: return m_areas.value(name)->textToStore();
    case PrintColumn::Kind::Flag:
    case PrintColumn::Kind::Carried: return settingProperty(column.name);
    case PrintColumn::Kind::Picture: break;
    }
    Q_ASSERT_X(false, "ConfigurarImpresion::heldText", "a picture column holds no text");
    return {};
}

void ConfigurarImpresion::setHeldText(const PrintColumn& column, const QString& text)
{
    const QString name = QLatin1String(column.name);
    switch (column.kind) {
    case PrintColumn::Kind::Field: m_fields.value(name)->setText(text); return;
    case PrintColumn::Kind::Area: m_areas.value(name)->showStored(text); return;
    case PrintColumn::Kind::Flag:
    case PrintColumn::Kind::Carried: setProperty(column.name, text); return;
    case PrintColumn::Kind::Picture: break;
    }
    Q_ASSERT_X(false, "ConfigurarImpresion::setHeldText", "a picture column holds no text");
}

void ConfigurarImpresion::Limpiar()
{
    for (const PrintColumn& column : PrintColumns::all()) {
        if (column.isText())
            setHeldText(column, QString());
    }
}

void ConfigurarImpresion::Mostrar()
{
    // Clearing first means that a failed read leaves an empty form rather than the values of an
    // earlier load.
    Limpiar();
    QelDatabase& database = app().QelDB;
    std::optional<RecordSet> rows = database.SQLSelect(SelectRow, {mCurrentID});
    if (!rows)
        m_loadFailure = database.ErrorMessage();
    else if (rows->AfterLastRow())
        m_loadFailure = MissingRow;
    else
        m_loadFailure.clear();
    if (m_loadFailure.isEmpty()) {
        // What was never saved shows as the printouts use it, so a save keeps printing it.
        const PrintedSettingsRow printed(*rows);
        for (const PrintColumn& column : PrintColumns::all()) {
            if (column.isText())
                setHeldText(column, printed.text(column.name));
            else
                showPicture(column, rows->Bytes(QLatin1String(column.name)));
        }
        rows->Close();
    }
    // Must come before the snapshot: a box that changes state rewrites its property, so a stored
    // "1" becomes "Si", and a snapshot taken earlier would count that as an edit.
    tickBoxesFromFlags();
    // Taken from the holders rather than from the row, so that any change a control makes to its
    // text on showing it is on both sides of the comparison in hasEdits.
    m_shown.clear();
    for (const PrintColumn& column : PrintColumns::all()) {
        if (column.isText())
            m_shown.insert(QLatin1String(column.name), heldText(column));
    }
}

// A text changed and then typed back counts as no edit. Before the first Mostrar the snapshot is
// empty, and an empty holder equals its missing entry.
bool ConfigurarImpresion::hasEdits() const
{
    const auto columns = PrintColumns::all();
    return std::any_of(columns.begin(), columns.end(), [this](const PrintColumn& column) {
        return column.isText() && heldText(column) != m_shown.value(QLatin1String(column.name));
    });
}

// A window without edits stores nothing, so a row never saved stays so.
void ConfigurarImpresion::closeEvent(QCloseEvent* event)
{
    // The order of the tests matters: m_leavingUnstored stops a second store after
    // PushButton1_Action, and hasEdits keeps Guardar from running on an untouched form.
    if (!m_leavingUnstored && hasEdits() && !Guardar()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// A column that holds no picture, or bytes that are none, shows the drop-here placeholder.
void ConfigurarImpresion::showPicture(const PrintColumn& column, const QByteArray& bytes)
{
    AttachmentCanvas* preview = m_previews.value(QLatin1String(column.name));
    // Decoded at the size it takes in the preview, never whole.
    const QImage picture = platform::PictureReader(bytes).within(preview->size());
    if (picture.isNull())
        preview->showEmptySlot();
    else
        preview->showPicture(QPixmap::fromImage(picture));
}

// Any text ticks a box, not only "Si"; the box's handler then keeps its flag at "Si" or empty.
void ConfigurarImpresion::tickBoxesFromFlags()
{
    for (const PrintColumn& column : PrintColumns::all()) {
        if (column.kind == PrintColumn::Kind::Flag)
            m_flagBoxes.value(QLatin1String(column.name))->setChecked(!settingProperty(column.name).isEmpty());
    }
}

bool ConfigurarImpresion::Guardar()
{
    // Starting from the load failure makes a non-empty one skip the update and be reported again
    // as the reason.
    QString error = m_loadFailure;
    QelDatabase& database = app().QelDB;
    const auto assignTexts = [this](RecordSet& row) {
        for (const PrintColumn& column : PrintColumns::all()) {
            if (column.isText())
                row.Assign(QLatin1String(column.name), heldText(column));
        }
    };
    if (error.isEmpty() && RowUpdate::apply(database, database.SQLSelect(SelectRow, {mCurrentID}), assignTexts, &error))
        return true;
    platform::dialogs().MsgBox(QStringLiteral("Error: ") + error);
    return false;
}

void ConfigurarImpresion::DefaultVars()
{
    // Each default's column must be of kind Field, because only those have an entry in m_fields.
    // Nothing is stored until Guardar runs.
    for (const DefaultPrintLayout::Value& value : DefaultPrintLayout::values())
        m_fields.value(QLatin1String(value.column))->setText(QString::fromUtf8(value.text));
    m_flagBoxes.value(QStringLiteral("receta_tx_imprimir"))->setChecked(true);
}

void ConfigurarImpresion::PushButton1_Action()
{
    if (Guardar()) {
        m_leavingUnstored = true; // stored just now
        close();
    }
}

void ConfigurarImpresion::PushButton2_Action()
{
    // Set before close(), which runs closeEvent before it returns.
    m_leavingUnstored = true;
    close();
}

void ConfigurarImpresion::PushButton3_Action()
{
    DefaultVars();
}
