/*
 * Checks that the history form shows what the patient row holds, writes back what the user enters
 * and arranges itself by specialty. Tests change the row through SQL before openHistory, because
 * the display reads it at that moment, and then compare widgets, the panel's shared state and the
 * columns. Displaying a record sets selectors without the side effects of a click, so a selector
 * and its text field may disagree after loading. Attachment copies run through scripted dialogs,
 * whose answer has to be queued before the call that asks for it.
 */
#include "EncodedPicture.h"
#include "HistoryTest.h"

#include "app/App.h"
#include "app/Variables.h"
#include "history/AttachmentSlots.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/Panel.h"
#include "mainwindow/SubNavigation.h"
#include "widgets/IconButton.h"
#include "widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

class HistoryFormTest : public HistoryTest {
protected:
    // Looks the selector up by object name on every call, so tests name it again after a reload
    // instead of holding a pointer.
    SegmentedControl* selector(const char* name) { return find<SegmentedControl>(QLatin1String(name)); }
    void click(const char* selectorName, int segment)
    {
        QTest::mouseClick(selector(selectorName)->segment(segment), Qt::LeftButton);
    }
};

// The display chooses a segment only for an exact answer and never runs a click's reaction.
TEST_F(HistoryFormTest, SelectorsShowTheStoredAnswers)
{
    storeValues(everyHistoryValue());
    // Gives both selectors a recognised answer in the first display, so the second one has a
    // choice to keep.
    execute(QStringLiteral("UPDATE paciente SET hc_tabaquismo='Si', hc_menopausia='Si' WHERE paciente_ID=7"));
    openHistory(1);
    // Unrecognised answers now: the selectors keep what the previous display chose.
    execute(QStringLiteral("UPDATE paciente SET hc_tabaquismo='Si ', hc_menopausia='Ocasional' WHERE paciente_ID=7"));
    openHistory(1);

    const struct {
        const char* selector;
        int segment;
    } expected[] = {
        {"SegmentedControlAlcoholismo", 0},   {"SegmentedControlDrogas", 1},     {"SegmentedControlCocaina", 2},
        {"SegmentedControlHabitacion", -1},   {"SegmentedControlInmunizaciones", 1}, {"SegmentedControlTabaquismo", 0},
        {"SegmentedControlHCEmbarazo", 0},    {"SegmentedControlInfertilidad", 1}, {"SegmentedControlEtapa", 1},
        {"SegmentedControlMenopausia", 0},    {"SegmentedControlAF", -1},
    };
    // A result of -1 means that neither display matched a segment. Tabaquismo and Menopausia stay
    // at 0 from the first display.
    for (const auto& item : expected)
        EXPECT_EQ(selector(item.selector)->selectedIndex(), item.segment) << item.selector;
    // Drogas shows "No", yet its detail text survives with its outer blanks, because only a click
    // on "No" empties it.
    EXPECT_EQ(shown(QStringLiteral("hc_drogas_esp")), QStringLiteral(" hc_drogastx válido "));
    // The text field holds the stored answer even though the selector still shows the earlier one.
    EXPECT_EQ(shown(QStringLiteral("hc_menopausia")), QStringLiteral("Ocasional"));
}

TEST_F(HistoryFormTest, AClickedAnswerIsStoredWithItsConsequences)
{
    storeValues(everyHistoryValue());
    execute(QStringLiteral("UPDATE paciente SET hc_infertilidad='Si', hc_infertilidadtx='Si' WHERE paciente_ID=7"));
    openHistory(1);
    // These preconditions make the later -1 meaningful: both selectors must hold a choice before
    // the click on "No" can take it away.
    ASSERT_EQ(selector("SegmentedControlEtapa")->selectedIndex(), 1);
    ASSERT_EQ(selector("SegmentedControlTratamiento")->selectedIndex(), 0);
    click("SegmentedControlAlcoholismo", 1);   // "No" empties the detail
    click("SegmentedControlCocaina", 0);       // "Si" prompts for the frequency
    click("SegmentedControlInfertilidad", 1);  // "No" drops stage and treatment
    click("SegmentedControlMenopausia", 1);    // "No" drops the age
    click("SegmentedControlInmunizaciones", 0);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("hc_cocaina_esp"))->placeholderText(), QStringLiteral("Frecuencia"));
    // The dropped answers leave their selectors too.
    EXPECT_EQ(selector("SegmentedControlEtapa")->selectedIndex(), -1);
    EXPECT_EQ(selector("SegmentedControlTratamiento")->selectedIndex(), -1);
    page().PacientesGuardarHC();

    // The last entry is the counterpart to the emptied ones: "Si" for cocaine only sets a prompt,
    // so the detail already stored must come through the save unchanged, blanks included.
    const struct {
        const char* column;
        const char* value;
    } stored[] = {
        {"hc_alcoholismo", "No"},  {"hc_alcoholismotx", ""},    {"hcps_cocaina", "Si"},
        {"hc_infertilidad", "No"}, {"hc_infertilidadetapa", ""}, {"hc_infertilidadtx", ""},
        {"hc_menopausia", "No"},   {"hc_menopausiaedad", ""},   {"hc_inmunizaciones", "Completas"},
        {"hcps_cocaina_ocasional", " hcps_cocaina_ocasional válido "},
    };
    for (const auto& item : stored) {
        // The query has no WHERE clause, so it speaks for patient 7 only while the table holds
        // that single row.
        EXPECT_EQ(scalar(QStringLiteral("SELECT \"%1\" AS value FROM paciente").arg(QLatin1String(item.column))),
                  QString::fromUtf8(item.value))
            << item.column;
    }
}

TEST_F(HistoryFormTest, TheSectionBarsFollowTheSpecialty)
{
    auto* pages = find<QStackedWidget>(QStringLiteral("PagePanelHC"));
    // Gives the specialty, the page it opens on and the one section bar it shows; a null bar means
    // that none may be visible.
    const struct {
        int specialty;
        int firstPage;
        const char* bar;
    } cases[] = {{1, 0, "SegmentedControl1"}, {2, 0, "SegmentedControl1"}, {3, 8, "SegmentedControlP"}, {6, 11, nullptr}};
    for (const auto& item : cases) {
        openHistory(item.specialty);
        EXPECT_EQ(pages->currentIndex(), item.firstPage) << item.specialty;
        int visibleBars = 0;
        // Several bars share a name, so the loop counts those actually visible instead of looking
        // one up.
        for (auto* bar : page().findChildren<SegmentedControl*>()) {
            if (bar->isVisible() && bar->objectName().startsWith(QStringLiteral("SegmentedControl"))
                && (bar->objectName() == QStringLiteral("SegmentedControl1") || bar->objectName() == QStringLiteral("SegmentedControlP"))) {
                ++visibleBars;
                // For the custom record the expected name is null and compares as empty, so a bar
                // that shows up there fails here as well.
                EXPECT_EQ(bar->objectName(), QLatin1String(item.bar));
                // The ophthalmology bar's second segment opens the examination page.
                if (item.specialty == 2) {
                    // The click moves the stack, which is why the first page is checked before the
                    // loop.
                    QTest::mouseClick(bar->segment(1), Qt::LeftButton);
                    EXPECT_EQ(pages->currentIndex(), 5);
                }
            }
        }
        EXPECT_EQ(visibleBars, item.bar ? 1 : 0);
        // The custom record has no history to save or print.
        EXPECT_EQ(find<IconButton>(QStringLiteral("Canvas93"))->isVisible(), item.specialty != 6) << item.specialty;
        EXPECT_EQ(find<IconButton>(QStringLiteral("Canvas94"))->isVisible(), item.specialty != 6) << item.specialty;
    }
}

// The clinical history's own label reloads the page; what was typed is stored first.
TEST_F(HistoryFormTest, ReloadingFromItsOwnLabelKeepsWhatWasTyped)
{
    openHistory(1);
    panel().PagePanelInicio()->setCurrentIndex(PageIndex::HistoriaClinica);
    type(QStringLiteral("hc_pa"), QStringLiteral("cefalea"));
    // Origin and destination are the same page, so leaving it must save before entering it reads
    // the row again. In the reverse order the reload would overwrite "cefalea" with the old value.
    panel().subNavigation().go(PageIndex::HistoriaClinica, PageIndex::HistoriaClinica);
    EXPECT_EQ(shown(QStringLiteral("hc_pa")), QStringLiteral("cefalea"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT hc_padecimiento AS value FROM paciente")), QStringLiteral("cefalea"));
}

TEST_F(HistoryFormTest, LeavingStoresThePageAndCarriesTheVitalSigns)
{
    openHistory(2);
    type(QStringLiteral("hc_ta1"), QStringLiteral("120"));
    type(QStringLiteral("hc_ta2"), QStringLiteral("80"));
    type(QStringLiteral("hc_temp"), QStringLiteral("36.5"));
    type(QStringLiteral("hc_peso"), QStringLiteral("61"));
    // Leaving does two things: it stores the row and copies the vital signs into the panel's
    // state, where they stay available after the page has changed.
    panel().subNavigation().go(PageIndex::HistoriaClinica, PageIndex::Notas);
    // The state keeps the signs as text, and ta takes the content of hc_ta1 alone, not a joined
    // "120/80".
    EXPECT_EQ(panel().state().vitals.ta, QStringLiteral("120"));
    EXPECT_EQ(panel().state().vitals.peso, QStringLiteral("61"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT hc_temp AS value FROM paciente")), QStringLiteral("36.5"));
}

TEST_F(HistoryFormTest, TheLockLabelFollowsTheHoursSinceCreation)
{
    auto* label = find<QLabel>(QStringLiteral("PacienteFolio1"));
    page().PacientesGuardarHC(); // no patient shown yet: no creation moment, the label keeps its text
    EXPECT_EQ(label->text(), QString());
    // Only the creation moment is set. With 90 minutes elapsed the clock stands at 10:30, and the
    // next save must already report the lock.
    panel().state().strCreacion = QDateTime(QDate(2026, 3, 15), QTime(9, 0));
    page().PacientesGuardarHC(); // 1 h 30 min after creation; no patient: still refreshed
    EXPECT_EQ(label->text(), QStringLiteral("GUARDADO BLOQUEADO"));
}

TEST_F(HistoryFormTest, BodyMeasuresFollowTheirInputsButTheStoredValuesWin)
{
    // The stored indexes disagree with their inputs on purpose. Weight and height would give 70 /
    // 1.75² = 22.86 and the measures 80 / 100 = 0.80, so an index calculated on loading would show
    // up in the checks below.
    execute(QStringLiteral("UPDATE paciente SET hc_peso='70', hc_talla='175', hc_imc='', hc_cintura='80', "
                           "hc_cadera='100', hc_icc='0.85' WHERE paciente_ID=7"));
    openHistory(1);
    EXPECT_EQ(shown(QStringLiteral("hc_imc")), QString());
    EXPECT_EQ(shown(QStringLiteral("hc_icc")), QStringLiteral("0.85"));
    type(QStringLiteral("hc_peso"), QStringLiteral("80"));
    // Typing does recalculate: 80 / (1.75 × 1.75) = 80 / 3.0625 = 26.12, rounded to two decimals.
    EXPECT_EQ(shown(QStringLiteral("hc_imc")), QStringLiteral("26.12"));
    type(QStringLiteral("hc_talla"), QString()); // an empty input leaves the index as it was
    EXPECT_EQ(shown(QStringLiteral("hc_imc")), QStringLiteral("26.12"));
}

TEST_F(HistoryFormTest, AttachmentSlotsShowTheirFilesInTheirProportionsOrThePlaceholder)
{
    // Covers three kinds of slot: 3 has a picture and a name, 4 has bytes that are no picture, and
    // 1 has a name without content. Only slot 3 may show a picture.
    execute(QStringLiteral("UPDATE paciente SET doc3=?, doc3n='rx.jpg', doc4=?, doc1n='sin archivo.pdf' WHERE paciente_ID=7"),
            {encodedPicture(600, 300, "JPEG"), QByteArray("%PDF-1.4 not a picture")});
    // Every specialty shows the stored names, whether or not it shows the section.
    for (const int specialty : {1, 2, 3, 6}) {
        // Clearing always runs under specialty 1 and empties the slots between rounds, so a
        // picture left from the previous specialty cannot satisfy the checks.
        app().Especialidad = 1;
        page().PacientesLimpiar();
        openHistory(specialty);
        for (int slot = 1; slot <= AttachmentSlots::Count; ++slot) {
            auto* canvas = find<AttachmentCanvas>(QStringLiteral("hc_doc_%1").arg(slot));
            // The 600 × 300 picture shrinks by a factor of 4 to fit the 150 pixel square, giving
            // 150 × 75; the placeholder fills the whole square.
            EXPECT_EQ(canvas->backdrop().size(), slot == 3 ? QSize(150, 75) : QSize(150, 150)) << "slot " << slot;
            EXPECT_EQ(canvas->showsEmptySlot(), slot != 3) << "slot " << slot;
        }
        EXPECT_EQ(shown(QStringLiteral("hc_doc_name1")), QStringLiteral("sin archivo.pdf")) << specialty;
        EXPECT_EQ(shown(QStringLiteral("hc_doc_name3")), QStringLiteral("rx.jpg")) << specialty;
    }
}

TEST_F(HistoryFormTest, TheCustomRecordReopensTheMenuShownLast)
{
    QSignalSpy chosen(&page(), &HistoriaClinicaPage::customRecordMenuChosen);
    // Menus 1, 4 and 6 come back as stored, while "7" and the empty text fall back to 0. Other
    // specialties must not emit the signal at all, which -1 stands for.
    const struct {
        int specialty;
        const char* menu;
        int expected; // -1: not asked at all
    } cases[] = {{6, "1", 1}, {6, "4", 4}, {6, "6", 6}, {6, "7", 0}, {6, "", 0}, {1, "4", -1}, {5, "2", -1}};
    for (const auto& item : cases) {
        // The spy collects across rounds, so it is emptied before each display to count that one
        // alone.
        chosen.clear();
        Variables::menu_contenedor = QLatin1String(item.menu);
        openHistory(item.specialty);
        if (item.expected < 0) {
            EXPECT_EQ(chosen.count(), 0);
        } else {
            ASSERT_EQ(chosen.count(), 1);
            EXPECT_EQ(chosen.first().first().toInt(), item.expected);
        }
    }
    // The variable is static and outlives this test, so it is set to "1" for whatever runs next in
    // the same process.
    Variables::menu_contenedor = QStringLiteral("1");
}

TEST_F(HistoryFormTest, TheFirstAttachmentCopiesInAndOutWhole)
{
    openHistory(1);
    QByteArray content;
    // The pattern contains zero bytes, the first at position 0, so treating the content as text
    // would cut it short. Its period of 251 does not line up with power-of-two block sizes, so a
    // swapped or repeated block would show.
    for (int i = 0; i < 2500; ++i)
        content.append(char(i % 251));
    const QString source = homePath() + QStringLiteral("/informe.bin");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // A name is already stored, so the import must replace the content and leave "previo.pdf"
    // instead of taking over "informe.bin".
    execute(QStringLiteral("UPDATE paciente SET doc1n='previo.pdf' WHERE paciente_ID=7"));

    scriptedDialogs().expectOpenFile(source);
    page().PacientesHCDoc1();
    std::optional<RecordSet> row = reader().SQLSelect(QStringLiteral("SELECT doc1, doc1n FROM paciente"));
    ASSERT_TRUE(row && !row->AfterLastRow());
    EXPECT_EQ(row->Bytes(QStringLiteral("doc1")), content);
    EXPECT_EQ(row->Text(QStringLiteral("doc1n")), QStringLiteral("previo.pdf"));
    row->Close();

    // A file that cannot be read leaves the stored one alone.
    scriptedDialogs().expectOpenFile(homePath() + QStringLiteral("/no existe.pdf"));
    page().PacientesHCDoc1();
    EXPECT_EQ(scriptedDialogs().messages().size(), 1);

    const QString target = homePath() + QStringLiteral("/copia.bin");
    // The target already exists, so the export has to replace its content; appending would make
    // the comparison below fail.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older and longer content than nothing");
    old.close();
    scriptedDialogs().expectSaveFile(target);
    page().PacientesHCDocExp1();
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), content);
    // Read again at the end to show that neither the failed import nor the export changed the
    // stored bytes.
    EXPECT_EQ(reader().ReadBlob(QStringLiteral("paciente"), QStringLiteral("doc1"), 7), content);
}

TEST_F(HistoryFormTest, ExportingAnEmptyFirstAttachmentCreatesNoFile)
{
    openHistory(1);
    const QString target = homePath() + QStringLiteral("/nada.pdf");
    // The dialog does hand over a path, so the export must find out that there is no data before
    // it opens the target, since opening it for writing would already create the file.
    scriptedDialogs().expectSaveFile(target);
    page().PacientesHCDocExp1();
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("This BLOB column has no data.")});
    EXPECT_FALSE(QFile::exists(target));
}
