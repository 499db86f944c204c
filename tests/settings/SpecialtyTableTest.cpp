/*
 * Checks that a table of per-code assignments applies the cells of the code it is given, leaves
 * the other controls alone, and runs its loads after the assignments. The first tests build a
 * table of their own and call apply directly; the fixture tests register the same sample controls
 * with the signed-in window's table and let a change of page trigger it. Results are read back
 * from the controls and from the recorded order of steps.
 */
#include "SignedInTest.h"

#include "app/App.h"
#include "mainwindow/PageIndex.h"
#include "settings/SpecialtyTable.h"
#include "widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QStackedWidget>
#include <QTest>

namespace {

using Row = SpecialtyTable::Row<bool>;
constexpr std::nullopt_t Unchanged = std::nullopt;

// Stand-ins for controls of pages that register with the table: a filter shown for one code, a
// page panel that two codes move and the others leave alone, and a load that must run last.
struct Controls {
    QWidget host;
    QWidget* filter = new QWidget(&host);
    QStackedWidget* sections = new QStackedWidget(&host);
    QStringList steps;

    Controls()
    {
        for (int i = 0; i < 12; ++i)
            sections->addWidget(new QWidget(sections));
        filter->setVisible(false);
        sections->setCurrentIndex(5); // where the user left it
    }

    void registerWith(SpecialtyTable& table)
    {
        table.addVisibility(filter, Row{true, false, false, false, false, false});
        // The cells stand for codes 1 to 6 from left to right, and an Unchanged cell leaves the
        // control as it is: code 3 takes the third cell and moves sections to 8, code 1 leaves it
        // at 5.
        table.addPage(sections, {Unchanged, Unchanged, 8, Unchanged, Unchanged, 11});
        table.add<int>({1, 2, 3, 4, 5, 6}, [this](const int& code) { steps << QStringLiteral("assign %1").arg(code); });
        // Registered ahead of the late assignment below, so a table that simply ran its entries in
        // order of registration would record "load" too early and fail the case of code 6.
        table.addLoad(6, [this] { steps << QStringLiteral("load"); });
        table.add<int>({Unchanged, Unchanged, Unchanged, Unchanged, Unchanged, 6},
            [this](const int&) { steps << QStringLiteral("late assign"); });
    }
};

} // namespace

TEST(SpecialtyTableTest, EachCodeMakesTheAssignmentsOfItsColumn)
{
    struct Case {
        int code;
        bool filterShown;
        int section;
        QStringList steps;
    };
    const Case cases[] = {
        {1, true, 5, {"assign 1"}},
        {2, false, 5, {"assign 2"}},
        {3, false, 8, {"assign 3"}},
        {4, false, 5, {"assign 4"}},
        {5, false, 5, {"assign 5"}},
        {6, false, 11, {"assign 6", "late assign", "load"}}, // loads after every assignment
        {0, false, 5, {}}, // no profile loaded yet
        {7, false, 5, {}},
    };
    for (const Case& c : cases) {
        // Fresh controls each round: sections left at 8 by code 3 would fail code 4, which expects
        // the untouched 5.
        Controls controls;
        SpecialtyTable table;
        controls.registerWith(table);
        table.apply(c.code);
        // The host is never shown, so isVisible would be false for every code; isVisibleTo asks
        // whether the filter would show along with its host.
        EXPECT_EQ(controls.filter->isVisibleTo(&controls.host), c.filterShown) << c.code;
        EXPECT_EQ(controls.sections->currentIndex(), c.section) << c.code;
        EXPECT_EQ(controls.steps, c.steps) << c.code;
    }
}

TEST(SpecialtyTableTest, AControlGoneBeforeTheTableIsSkipped)
{
    SpecialtyTable table;
    auto* control = new QWidget;
    table.addVisibility(control, Row{true, true, true, true, true, true});
    delete control;
    table.apply(1); // must not touch the deleted control
}

class SpecialtyLayoutTest : public SignedInTest { };

TEST_F(SpecialtyLayoutTest, EveryChangeOfPageAppliesTheSpecialtyInUse)
{
    Controls controls;
    controls.registerWith(panel().specialtyLayout());
    app().Especialidad = 3;

    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Cuenta);
    EXPECT_EQ(controls.sections->currentIndex(), 8);

    // The user moves on inside the page; the next change of page puts the section back.
    controls.sections->setCurrentIndex(9);
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Centro);
    EXPECT_EQ(controls.sections->currentIndex(), 8);
}

TEST_F(SpecialtyLayoutTest, ChoosingASpecialtyStoresItAndPreparesOnlyWhatIsChosenAtOnce)
{
    Controls layout;
    layout.registerWith(panel().specialtyLayout());
    QStringList prepared;
    panel().specialtyChoice().add<int>(
        {1, 2, 3, 4, 5, 6}, [&prepared](const int& code) { prepared << QString::number(code); });
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Cuenta);
    // The change of page above may have recorded steps of its own; from here on the list holds
    // only what the click causes.
    layout.steps.clear();

    auto* selector = find<SegmentedControl>(QStringLiteral("SegmentedControlEspecialidad"));
    // Segments count from 0 and codes from 1, so segment 5 is code 6.
    QTest::mouseClick(selector->segment(5), Qt::LeftButton); // "Personaliza"

    EXPECT_EQ(app().Especialidad, 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT med_especialidad_sistema AS value FROM medico WHERE med_id = 1")),
        QStringLiteral("6"));
    EXPECT_EQ(prepared, QStringList{QStringLiteral("6")});
    EXPECT_TRUE(layout.steps.isEmpty()) << "the window's layout waits for the next change of page";

    panel().PagePanelInicio()->setCurrentIndex(PageIndex::Pacientes);
    EXPECT_EQ(layout.sections->currentIndex(), 11);
}
