/*
 * Presses icons on the prescriptions and catalogue pages and checks the list rows, windows or
 * button states that follow. Search answers are arranged through SecondaryWindows before the
 * press, because the dialog is answered while it is open. The lists are then polled until the
 * expected keys appear, since their reading may finish later. Help pages and editors opened by a
 * test stay open until TearDown closes them.
 */
#include "PrescriptionsTest.h"
#include "SecondaryWindows.h"

#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "widgets/IconButton.h"

#include <QLabel>

// The icons of the prescriptions and catalogue pages that open the search dialog, the help
// pages, the template manager and the value-list editors.
class PrescriptionLaunchersTest : public PrescriptionsTest {
protected:
    // Windows opened by the test are closed first, while what the base fixture set up still
    // exists.
    void TearDown() override
    {
        SecondaryWindows::closeAll();
        PrescriptionsTest::TearDown();
    }

    // Returns the row keys from top to bottom, so comparing two results checks the order as well
    // as the content.
    QList<qint64> listed(const char* list)
    {
        RecordList* rows = find<RecordList>(QLatin1String(list));
        QList<qint64> keys;
        for (int row = 0; row < rows->rowCount(); ++row)
            keys << rows->rowTag(row).toLongLong();
        return keys;
    }
};

// Each search icon lists everything while its dialog is open, then what the answer names;
// giving the search up keeps everything listed.
TEST_F(PrescriptionLaunchersTest, SearchIconsListEverythingThenTheAnswer)
{
    storePrescription(1, 1, QStringLiteral("2025-01-10 09:00:00"));
    storePrescription(2, 2, QStringLiteral("2025-02-01 09:00:00"));
    storePrescription(3, 3, QStringLiteral("2026-01-05 09:00:00"));
    storeDrug(QStringLiteral("Amoxicilina"), QStringLiteral("Cada 8 horas"));
    storeDrug(QStringLiteral("Paracetamol"), QStringLiteral("Cada 6 horas"));
    storeDrug(QStringLiteral("Ibuprofeno"), QStringLiteral("Amoxicilina no"));
    openFromPatientPage();

    // Prescriptions come newest first, so "2025" gives 2 and then 1. Drugs come in key order, not
    // by name: "Amox" gives 1 by its name and 3 because Ibuprofeno's directions contain
    // "Amoxicilina no". A null answer stands for giving the search up.
    const struct {
        int page;
        const char* icon;
        const char* list;
        QString answer;
        QList<qint64> keys;
    } cases[] = {
        {PageIndex::Recetas, "Canvas85", "ListboxRecetas", QStringLiteral("2025"), {2, 1}},
        {PageIndex::Recetas, "Canvas85", "ListboxRecetas", QStringLiteral("2025-01-10"), {1}},
        {PageIndex::Recetas, "Canvas85", "ListboxRecetas", QStringLiteral("Dolor"), {}},
        {PageIndex::Recetas, "Canvas85", "ListboxRecetas", QString(), {3, 2, 1}},
        {PageIndex::Catalogo, "Canvas113", "ListboxCatalogo", QStringLiteral("Amox"), {1, 3}},
        {PageIndex::Catalogo, "Canvas113", "ListboxCatalogo", QStringLiteral("Cada 6"), {2}},
        {PageIndex::Catalogo, "Canvas113", "ListboxCatalogo", QString(), {1, 2, 3}},
    };
    for (const auto& c : cases) {
        panel().PagePanelInicio()->setCurrentIndex(c.page);
        // The cases run on one panel, so each search starts from what the last one left. Expecting
        // the full list here proves that opening the dialog lifts the earlier narrowing, even
        // after "Dolor" left the list empty.
        const QList<qint64> everything = c.page == PageIndex::Recetas ? QList<qint64>{3, 2, 1} : QList<qint64>{1, 2, 3};
        QList<qint64> whileAsking;
        // Must come before the press, which opens the dialog. The lambda reads the list while the
        // dialog is waiting and writes to a local of this iteration, so it has to run before the
        // iteration ends.
        SecondaryWindows::answerSearch(c.answer, [&] { whileAsking = listed(c.list); });
        press(c.icon);
        EXPECT_EQ(whileAsking, everything) << c.icon << " " << c.answer.toStdString();
        // A search may be read off the window's thread.
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed(c.list) == c.keys; }));
        // Repeats the waited-for condition so that a timeout also prints the two key lists.
        EXPECT_EQ(listed(c.list), c.keys) << c.icon << " " << c.answer.toStdString();
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// The dialog's date field takes a day, a month or a year, its search field a date as the list
// shows it too; a search that finds nothing says so, on every list it narrows.
TEST_F(PrescriptionLaunchersTest, SearchesFindDaysMonthsAndYearsAndSayWhenNothingMatches)
{
    storePrescription(1, 1, QStringLiteral("2025-01-10 09:00:00"));
    storePrescription(2, 2, QStringLiteral("2025-02-01 09:00:00"));
    storePrescription(3, 3, QStringLiteral("2026-01-05 09:00:00"));
    storeDrug(QStringLiteral("Amoxicilina"), QStringLiteral("Cada 8 horas"));
    openFromPatientPage();

    const QString prescriptionCount = QStringLiteral("No. de Recetas Medicas: %1");
    const QString noPrescription = QStringLiteral("Ninguna receta coincide con la búsqueda.");
    const QString noDrug = QStringLiteral("Ningún medicamento coincide con la búsqueda.");
    // Keys and label are checked together, as the label shows either a count or the sentence for
    // no match. "01/2025" must leave out the prescription of 1 February, and "1 feb 2025" is the
    // date in the form the list shows. A date typed for the catalogue matches no drug.
    const struct {
        int page;
        const char* field;
        QString typed;
        QList<qint64> keys;
        QString total;
    } cases[] = {
        {PageIndex::Recetas, "TextField4", QStringLiteral("10/01/2025"), {1}, prescriptionCount.arg(1)},
        {PageIndex::Recetas, "TextField4", QStringLiteral("01/2025"), {1}, prescriptionCount.arg(1)},
        {PageIndex::Recetas, "TextField4", QStringLiteral("2025"), {2, 1}, prescriptionCount.arg(2)},
        {PageIndex::Recetas, "TextField4", QStringLiteral("2024"), {}, noPrescription},
        {PageIndex::Recetas, "TextField3", QStringLiteral("10/01/2025"), {1}, prescriptionCount.arg(1)},
        {PageIndex::Recetas, "TextField3", QStringLiteral("1 feb 2025"), {2}, prescriptionCount.arg(1)},
        {PageIndex::Recetas, "TextField3", QStringLiteral("Dolor"), {}, noPrescription},
        {PageIndex::Catalogo, "TextField3", QStringLiteral("Amox"), {1}, QStringLiteral("No. de medicamentos: 1")},
        {PageIndex::Catalogo, "TextField3", QStringLiteral("Nada"), {}, noDrug},
        {PageIndex::Catalogo, "TextField4", QStringLiteral("2025"), {}, noDrug},
    };
    for (const auto& c : cases) {
        panel().PagePanelInicio()->setCurrentIndex(c.page);
        const bool prescriptions = c.page == PageIndex::Recetas;
        SecondaryWindows::answerSearchIn(c.field, c.typed);
        press(prescriptions ? "Canvas85" : "Canvas113");
        // The page decides the icon, the list and the label together, so all of these choices must
        // use the same flag. Waiting for the keys comes before reading the label.
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed(prescriptions ? "ListboxRecetas" : "ListboxCatalogo") == c.keys; }));
        EXPECT_EQ(listed(prescriptions ? "ListboxRecetas" : "ListboxCatalogo"), c.keys) << c.field << " " << c.typed.toStdString();
        EXPECT_EQ(find<QLabel>(QLatin1String(prescriptions ? "TotalRecetas" : "TotalMedicamento"))->text(), c.total)
            << c.field << " " << c.typed.toStdString();
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(PrescriptionLaunchersTest, LaunchersOpenTheirWindows)
{
    // Stored before the template manager is opened, so that its list has exactly one entry to
    // show.
    execute(QStringLiteral("INSERT INTO plantillas (pl_ID, pl_codigo, pl_contendio) VALUES (1, 'GRIPE', 'Reposo')"));
    storePrescription(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    openFromPatientPage();

    // Each icon opens its help page, or the editor of its value list.
    const struct {
        // A row fills either helpPage or category and leaves the other null; the loop tests
        // helpPage to choose which window to look for.
        const char* icon;
        const char* helpPage;
        const char* category;
    } launchers[] = {
        {"Canvas81", "ayuda_inicio6", nullptr},
        {"Canvas107", "ayuda_inicio9", nullptr},
        {"CanvasCita", nullptr, "cita"},
        {"CanvasGaleria1", nullptr, "categoria_medicamento"},
    };
    for (const auto& launcher : launchers) {
        press(launcher.icon);
        if (launcher.helpPage)
            EXPECT_EQ(SecondaryWindows::open(QLatin1String(launcher.helpPage)).size(), 1) << launcher.icon;
        else
            EXPECT_EQ(SecondaryWindows::openValueListCategory(), QLatin1String(launcher.category)) << launcher.icon;
    }
    press("CanvasImgPl1");
    EXPECT_EQ(SecondaryWindows::listedTemplates(), 1);
}

// The next appointment's list button is usable only while a prescription is shown.
TEST_F(PrescriptionLaunchersTest, AppointmentValuesFollowThePrescriptionShown)
{
    auto* button = find<IconButton>(QStringLiteral("CanvasCita"));
    EXPECT_FALSE(button->isEnabled());
    openFromPatientPage();
    EXPECT_FALSE(button->isEnabled()) << "no prescription to show";
    // A row stored behind the open panel is not shown until the page is opened again, hence the
    // second call. The button pointer found at the start is used throughout, so reopening must
    // keep the same widget.
    storePrescription(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    openFromPatientPage();
    EXPECT_TRUE(button->isEnabled());
    // The prescription is still stored, so it is this call alone that disables the button.
    page().RecetasActivar(false);
    EXPECT_FALSE(button->isEnabled());
}
