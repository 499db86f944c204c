/*
 * Offers database texts in a combo box without touching what the user typed. The constructor makes
 * the object an event filter on the box, the pointer entering the box triggers refill(), and
 * refill() runs the stored statement and swaps the rows. The static functions build statements for
 * the constructor and the button that goes beside a box.
 */
#include "history/PickList.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "widgets/IconButton.h"

#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>

PickList::PickList(QComboBox* box, QString statement, QObject* parent)
    : QObject(parent)
    , m_box(box)
    , m_statement(std::move(statement))
{
    box->installEventFilter(this);
}

QString PickList::valueListStatement(const QString& category)
{
    Q_ASSERT(!category.contains(QLatin1Char('\''))); // categories are constants of the program
    return QStringLiteral("SELECT nombre FROM menu_valores WHERE categoria='%1' GROUP BY nombre").arg(category);
}

QString PickList::diagnosisStatement()
{
    // UNION drops duplicates across the tables, so a diagnosis found in several places is offered
    // once. The result takes its column name from the first SELECT, which is why refill() can read
    // "nombre" from all branches.
    return QStringLiteral(
        "SELECT nombre FROM dx WHERE nombre!='' GROUP BY nombre"
        " UNION SELECT ne_dx_uno FROM ne WHERE ne_dx_uno!=''"
        " UNION SELECT ne_dx_dos FROM ne WHERE ne_dx_dos!=''"
        " UNION SELECT ne_dx_tres FROM ne WHERE ne_dx_tres!=''"
        " UNION SELECT ne_dx_cuatro FROM ne WHERE ne_dx_cuatro!=''"
        " UNION SELECT ne_dx_cinco FROM ne WHERE ne_dx_cinco!=''"
        " UNION SELECT paciente.hc_dx_uno FROM paciente WHERE paciente.hc_dx_uno!=''"
        " UNION SELECT paciente.hc_dx_dos FROM paciente WHERE paciente.hc_dx_dos!=''"
        " UNION SELECT paciente.hc_dx_tres FROM paciente WHERE paciente.hc_dx_tres!=''"
        " UNION SELECT paciente.hc_dx_cuatro FROM paciente WHERE paciente.hc_dx_cuatro!=''"
        " UNION SELECT paciente.hc_dx_cinco FROM paciente WHERE paciente.hc_dx_cinco!=''"
        " UNION SELECT nombre FROM menu_valores WHERE categoria='dx'");
}

IconButton* PickList::valueListButton(const QString& objectName, const QString& category, QWidget* parent)
{
    auto* button = new IconButton(objectName, Pictures::lista(), QString(), parent);
    button->setFixedSize(26, 25);
    button->setProperty("category", category);
    button->setEnabled(false);
    return button;
}

void PickList::refill()
{
    std::optional<RecordSet> rows = app().QelDB.SQLSelect(m_statement);
    if (!rows)
        return;
    // Clearing the rows would also clear what is typed in the box and report it as a change.
    const QSignalBlocker blocker(m_box);
    // Kept before clear(), which empties the edit text along with the rows.
    const QString typed = m_box->currentText();
    m_box->clear();
    for (; !rows->AfterLastRow(); rows->MoveNext())
        m_box->addItem(rows->Text(QStringLiteral("nombre")));
    rows->Close();
    // Adding to an empty box selects its first row and shows that text. The index is reset first
    // and the typed text put back last, since changing the index overwrites the edit text.
    m_box->setCurrentIndex(-1);
    m_box->setEditText(typed);
}

bool PickList::eventFilter(QObject* watched, QEvent* event)
{
    // The event is observed and passed on, so the box still handles it itself.
    if (watched == m_box && event->type() == QEvent::Enter)
        refill();
    return QObject::eventFilter(watched, event);
}
