#include "history/ValueLists.h"

#include "app/Pictures.h"
#include "valuelists/Valores.h"
#include "widgets/IconButton.h"
#include "widgets/PickListCombo.h"

#include <QStringList>
#include <utility>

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

QString diagnosisStatement()
{
    // Each diagnosis column of the notes and the histories is read from its index one distinct
    // value to the next (the least value above the last one found) rather than entry by entry:
    // a practice's thousands of notes and patients share a few hundred diagnoses. "> ''" keeps
    // what "!= ''" keeps in these text columns: every value but NULL and the empty text.
    const std::pair<const char*, const char*> columns[] = {
        {"ne", "ne_dx_uno"},        {"ne", "ne_dx_dos"},        {"ne", "ne_dx_tres"},
        {"ne", "ne_dx_cuatro"},     {"ne", "ne_dx_cinco"},      {"paciente", "hc_dx_uno"},
        {"paciente", "hc_dx_dos"},  {"paciente", "hc_dx_tres"}, {"paciente", "hc_dx_cuatro"},
        {"paciente", "hc_dx_cinco"},
    };
    QStringList walks;
    QString branches = QStringLiteral("SELECT nombre FROM dx WHERE nombre!='' GROUP BY nombre");
    int walk = 0;
    for (const auto& [table, column] : columns) {
        const QString name = QStringLiteral("dx%1").arg(++walk);
        walks << QStringLiteral("%1(v) AS (SELECT min(%3) FROM %2 WHERE %3 > '' UNION ALL "
                                "SELECT (SELECT min(%3) FROM %2 WHERE %3 > v) FROM %1 WHERE v IS NOT NULL)")
                     .arg(name, QLatin1String(table), QLatin1String(column));
        branches += QStringLiteral(" UNION SELECT v FROM %1 WHERE v IS NOT NULL").arg(name);
    }
    branches += QStringLiteral(" UNION SELECT nombre FROM menu_valores WHERE categoria='dx'");
    return QStringLiteral("WITH RECURSIVE ") + walks.join(QStringLiteral(", ")) + QLatin1Char(' ') + branches;
}

PickListCombo* diagnosisPickList(const QString& objectName, QWidget* parent)
{
    static const QString statement = diagnosisStatement();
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
