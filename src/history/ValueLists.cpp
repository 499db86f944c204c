#include "history/ValueLists.h"

#include "app/Pictures.h"
#include "valuelists/Valores.h"
#include "widgets/IconButton.h"
#include "widgets/PickListCombo.h"

namespace ValueLists {

namespace {

const QString NameColumn = QStringLiteral("nombre");

} // namespace

PickListCombo* pickList(const QString& objectName, const QString& category, QWidget* parent)
{
    Q_ASSERT(!category.contains(QLatin1Char('\''))); // categories are constants of the program
    const QString statement =
        QStringLiteral("SELECT nombre FROM menu_valores WHERE categoria='%1' GROUP BY nombre").arg(category);
    return new PickListCombo(objectName, statement, NameColumn, parent);
}

PickListCombo* diagnosisPickList(const QString& objectName, QWidget* parent)
{
    const QString statement = QStringLiteral(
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
    return new PickListCombo(objectName, statement, NameColumn, parent);
}

IconButton* editButton(const QString& objectName, const QString& category, QWidget* parent)
{
    auto* button = new IconButton(objectName, Pictures::lista(), QString(), parent);
    button->setFixedSize(26, 25);
    button->setProperty("category", category);
    QObject::connect(button, &IconButton::pressed, button, [category] { Valores::open(category); });
    return button;
}

} // namespace ValueLists
