#include "SolstraTest.h"

#include "app/Variables.h"
#include "mainwindow/EmptyStateOverlay.h"
#include "mainwindow/NavigationLabel.h"
#include "mainwindow/PanelState.h"
#include "mainwindow/PatientRecordPage.h"
#include "mainwindow/SubNavigation.h"

#include <QTest>

namespace {

// A page that writes down what the sub-navigation asks of it.
class RecordingPage : public PatientRecordPage {
public:
    // The log is held by reference and belongs to the fixture, so it must outlive the page.
    RecordingPage(int number, QStringList& log)
        : PatientRecordPage(QStringLiteral("Page%1").arg(number), QString())
        , m_number(number)
        , m_log(log)
    {
    }

    QString refusal;
    std::optional<CarriedVitals> vitals;

    QString refusalToLeave() const override { return refusal; }
    void openForCurrentPatient() override { m_log << QStringLiteral("open %1").arg(m_number); }
    std::optional<CarriedVitals> vitalsToCarry() const override { return vitals; }

private:
    int m_number;
    QStringList& m_log;
};

} // namespace

class SubNavigationTest : public SolstraTest {
protected:
    void SetUp() override
    {
        SolstraTest::SetUp();
        for (int page = 0; page < SubNavigation::PageCount; ++page)
            pages[page] = std::make_unique<RecordingPage>(page, log);
        // Page 0 refuses to be left until a test clears this text. Pages 1 and 2 offer vital
        // signs; the others keep an empty optional and so have none to carry.
        pages[0]->refusal = QStringLiteral("¡Escriba los datos requridos para continuar!"); // names missing
        pages[1]->vitals = CarriedVitals{"120", "80", "36.5", "60"};                         // clinical history
        pages[2]->vitals = CarriedVitals{"110", "70", "37", "58"};                           // note
        navigation = std::make_unique<SubNavigation>(
            SubNavigation::Pages{pages[0].get(), pages[1].get(), pages[2].get(), pages[3].get(), pages[4].get()}, state,
            overlay, [this](int page, const std::function<void()>& prepare) {
                // The window's page change: the page shown stores first, and a failed store stops it.
                log << QStringLiteral("store");
                // Returning false before prepare() runs is what a failed store looks like to the
                // navigation: the log ends at "store" and no page is opened.
                if (!storeWorks)
                    return false;
                // The navigation's own work runs here, between storing and showing, so the target
                // page is loaded only after the old one is stored and before it appears.
                prepare();
                log << QStringLiteral("show %1").arg(page);
                return true;
            });
    }

    // Declaration order matters because members are destroyed in reverse: the navigation goes
    // first, then the overlay, its window, the state and the pages, and the log they write to goes
    // last.
    QStringList log;
    bool storeWorks = true;
    std::array<std::unique_ptr<RecordingPage>, SubNavigation::PageCount> pages;
    PanelState state;
    QWidget window;
    EmptyStateOverlay overlay{&window};
    std::unique_ptr<SubNavigation> navigation;
};

TEST_F(SubNavigationTest, LeavingAPageOfThePatient)
{
    // Put into the state before each case. A case expecting these values shows that the move left
    // them alone, while one expecting none shows that they were cleared.
    const CarriedVitals earlier{"100", "60", "36", "50"};
    const CarriedVitals none{};
    const CarriedVitals fromHistory{"120", "80", "36.5", "60"};
    const CarriedVitals fromNote{"110", "70", "37", "58"};
    struct Case {
        int from;
        int to;
        bool patient;
        bool namesMissing;
        QString message;
        QStringList steps;
        CarriedVitals vitals;
        // Has a default so that only the failed store in the last row needs to spell it out.
        bool stored = true;
    };
    const QString noPatient = QStringLiteral("¡Selecciona un paciente, para continuar!");
    const QString noNames = QStringLiteral("¡Escriba los datos requridos para continuar!");
    // For example, 0 -> 2 clears the vital signs, 4 -> 3 keeps the earlier ones because page 4 has
    // none, and 1 -> 2 replaces them with 120 and 60 from the history. In 1 -> 1 the page has
    // vital signs to offer, yet the earlier ones stay. Refused moves have an empty log: not even
    // the store is attempted.
    const Case cases[] = {
        // refusals
        {0, 1, false, false, noPatient, {}, earlier},
        {0, 3, true, true, noNames, {}, earlier},
        {2, 3, false, false, noPatient, {}, earlier},
        // from the patient page: the sheet is stored, new records start without vital signs
        {0, 1, true, false, {}, {"store", "open 1", "show 1"}, earlier},
        {0, 2, true, false, {}, {"store", "open 2", "show 2"}, none},
        {0, 3, true, false, {}, {"store", "open 3", "show 3"}, none},
        {0, 4, true, false, {}, {"store", "open 4", "show 4"}, earlier},
        // from the clinical history and the note, their vital signs go along
        {1, 2, true, false, {}, {"store", "open 2", "show 2"}, fromHistory},
        {1, 3, true, false, {}, {"store", "open 3", "show 3"}, fromHistory},
        {2, 3, true, false, {}, {"store", "open 3", "show 3"}, fromNote},
        {4, 3, true, false, {}, {"store", "open 3", "show 3"}, earlier},
        {3, 2, true, false, {}, {"store", "open 2", "show 2"}, earlier},
        // a page's own label stores it, then reloads it
        {1, 1, true, false, {}, {"store", "open 1", "show 1"}, earlier},
        {2, 2, true, false, {}, {"store", "open 2", "show 2"}, earlier},
        // back to the patient page needs no patient
        {3, 0, false, false, {}, {"store", "open 0", "show 0"}, earlier},
        // a failed store opens nothing and carries nothing
        {1, 2, true, false, {}, {"store"}, earlier, false},
    };
    for (const Case& c : cases) {
        const std::string name = QStringLiteral("%1 -> %2").arg(c.from).arg(c.to).toStdString();
        log.clear();
        state.vitals = earlier;
        Variables::mCurrentPacienteID = c.patient ? QStringLiteral("7") : QString();
        pages[0]->refusal = c.namesMissing ? noNames : QString();
        storeWorks = c.stored;
        // The dialogs keep their messages from one case to the next, so only those added after
        // this count belong to the current move.
        const qsizetype shownBefore = scriptedDialogs().messages().size();

        navigation->go(c.from, c.to);

        const QStringList shown = scriptedDialogs().messages().mid(shownBefore);
        EXPECT_EQ(shown, c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << name;
        EXPECT_EQ(log, c.steps) << name;
        // These two fields are enough to tell the sets apart: 100 and 50, both empty, 120 and 60,
        // or 110 and 58.
        EXPECT_EQ(state.vitals.ta, c.vitals.ta) << name;
        EXPECT_EQ(state.vitals.peso, c.vitals.peso) << name;
    }
}

TEST_F(SubNavigationTest, LabelsCarryTheirNamesAndActOnPress)
{
    struct Case {
        int onPage;
        int target;
        QString name;
        QString caption;
    };
    // Labels on page 0 have plain names; on the later pages the name ends in the page's index plus
    // one, so page 2's label for page 3 is MenuRecetas3.
    const Case cases[] = {
        {0, 1, "MenuHC", "Historia Clínica"}, {0, 2, "MenuNE", "Notas Evolución"}, {0, 3, "MenuRecetas", "Recetas"},
        {0, 4, "MenuIMG", "Imágenes"},        {1, 0, "MenuPacientes2", "Pacientes"}, {2, 3, "MenuRecetas3", "Recetas"},
        {4, 4, "MenuIMG5", "Imágenes"},
    };
    for (const Case& c : cases) {
        NavigationLabel* label = navigation->label(c.onPage, c.target);
        ASSERT_TRUE(label) << c.name.toStdString();
        EXPECT_EQ(label->objectName(), c.name);
        EXPECT_EQ(label->text(), c.caption);
        EXPECT_EQ(label->parent(), pages[c.onPage].get());
    }
    // The patient page has no label leading to itself, unlike page 4, whose own label is checked
    // above.
    EXPECT_EQ(navigation->label(0, 0), nullptr);

    // The patient page's labels wait for a patient to be chosen.
    NavigationLabel* history = navigation->label(0, 1);
    // Checked separately because a refused move would leave the log empty as well.
    EXPECT_FALSE(history->isEnabled());
    QTest::mousePress(history, Qt::LeftButton);
    EXPECT_TRUE(log.isEmpty());

    // All three steps are needed: with the label disabled, no patient chosen or names missing, the
    // press would log nothing.
    navigation->setPatientLabelsEnabled(true);
    Variables::mCurrentPacienteID = QStringLiteral("7");
    pages[0]->refusal.clear();
    QTest::mousePress(history, Qt::LeftButton);
    EXPECT_EQ(log, (QStringList{"store", "open 1", "show 1"}));
}

TEST_F(SubNavigationTest, TheClinicalHistoryIsNeverCoveredByTheEmptyListPicture)
{
    // Its content does not matter; it only has to be non-null, so that a null backdrop afterwards
    // shows it was removed.
    QPixmap backdrop(10, 10);
    overlay.setBackdrop(backdrop);
    overlay.showAtOrigin();
    Variables::mCurrentPacienteID.clear();
    navigation->go(0, 1); // refused, and still cleared
    EXPECT_TRUE(overlay.backdrop().isNull());
    EXPECT_EQ(overlay.pos(), EmptyStateOverlay::OutOfView);
}
