/*
 * Implements the shared steps of the patient tests: storing rows, opening the window, acting on it
 * as a user does and reading back what is shown or stored. Signing in comes before the window,
 * which the first access to a widget opens, so rows stored earlier are there when it fills its
 * list.
 */
#include "PatientPageTest.h"

#include "app/Variables.h"
#include "widgets/RecordList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>

void PatientPageTest::SetUp()
{
    DatabaseTest::SetUp();
    if (HasFatalFailure())
        return;
    signIn();
    if (HasFatalFailure())
        return;
}

void PatientPageTest::TearDown()
{
    // The window goes before the database it works on. A test that never opened it, or whose
    // window is already gone, leaves a null pointer here, and deleting null does nothing.
    delete panel_.data();
    DatabaseTest::TearDown();
}

Panel& PatientPageTest::panel()
{
    // The guarded pointer turns null when the window is destroyed, so a later call opens a new
    // one.
    if (!panel_) {
        panel_ = new Panel;
        panel_->show();
    }
    return *panel_;
}

QLineEdit* PatientPageTest::field(const char* name)
{
    return find<QLineEdit>(QLatin1String(name));
}

RecordList* PatientPageTest::list()
{
    return find<RecordList>(QStringLiteral("ListboxPacientes"));
}

void PatientPageTest::storePatient(int id, const QMap<QString, QVariant>& columns)
{
    QStringList names{QStringLiteral("paciente_ID")};
    QStringList marks{QStringLiteral("?")};
    // Names, marks and values grow together and must keep the same order, as the values are bound
    // by position.
    QVariantList values{id};
    for (auto column = columns.begin(); column != columns.end(); ++column) {
        names << column.key();
        marks << QStringLiteral("?");
        values << column.value();
    }
    execute(QStringLiteral("INSERT INTO paciente (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')), values);
}

QString PatientPageTest::stored(int id, const QString& column)
{
    std::optional<RecordSet> row =
        reader().SQLSelect(QStringLiteral("SELECT * FROM paciente WHERE paciente_ID = ?"), {id});
    // A missing row is reported and gives a text of its own, distinct from NULL and from empty.
    EXPECT_TRUE(row && !row->AfterLastRow()) << "patient " << id;
    if (!row || row->AfterLastRow())
        return QStringLiteral("<no row>");
    return row->IsNull(column) ? QStringLiteral("<NULL>") : row->Text(column);
}

void PatientPageTest::chooseRow(int row)
{
    auto* view = list()->findChild<QTableView*>();
    ASSERT_TRUE(view);
    const QModelIndex cell = view->model()->index(row, 2);
    ASSERT_TRUE(cell.isValid()) << "no row " << row;
    // A click needs a position inside the viewport, so a row out of sight is scrolled to first.
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
}

void PatientPageTest::chooseMenuEntry(const QString& entry)
{
    auto* button = find<QToolButton>(QStringLiteral("PictureButton1"));
    ASSERT_TRUE(button && button->menu());
    for (QAction* action : button->menu()->actions()) {
        if (action->text() == entry) {
            ASSERT_TRUE(action->isEnabled()) << entry.toStdString();
            action->trigger();
            return;
        }
    }
    FAIL() << "no menu entry " << entry.toStdString();
}

void PatientPageTest::search(int criterion, const QString& text)
{
    find<QComboBox>(QStringLiteral("pfiltro1"))->setCurrentIndex(criterion);
    // Typed from an other text, so that the field reports a change even for the text it holds.
    auto* searchField = field("SearchControl1");
    searchField->setFocus();
    searchField->setText(text.isEmpty() ? QStringLiteral("x") : QString());
    searchField->setText(text);
}

QStringList PatientPageTest::listedSurnames()
{
    QStringList surnames;
    for (int row = 0; row < list()->rowCount(); ++row)
        surnames << list()->cellText(row, 2);
    return surnames;
}
