/*
 * Drives the imaging reports page through its widgets, then compares what the widgets show, what
 * the imagenes table holds and what the scripted dialogs were asked or told. A test usually
 * inserts its rows first and calls openPage() afterwards, so that the page fills from them. Texts
 * and pictures arrive from a background reader, so a test waits with waitForReport(),
 * waitForPictures() or waitForStoredRow() before it checks what a read delivers; checks placed
 * before such a wait pin down what must already hold by then. The count from updates() tells a
 * save that wrote from one that found nothing to write. The second fixture adds a recorder that
 * tells the window's thread from the others.
 */
#include "ImagingTest.h"

#include "BackgroundWork.h"
#include "ReadsByThread.h"
#include "SecondaryWindows.h"

#include "app/Variables.h"
#include "imaging/PictureCanvas.h"
#include "imaging/PictureSlotCanvas.h"
#include "imaging/SlotDrag.h"
#include "dialogs/RecordDatePicker.h"
#include "widgets/IconButton.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TemplatePicker.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>

#include <iterator>
#include <memory>
#include <optional>
#include <vector>

// Finds the page's widgets by object name and plays drags between its picture slots. Slots count
// from 0 here while widget and column names count from 1, so the helpers taking a slot add one:
// slot 4 is the field img_doc_com5, stored in the column img5com.
class ImagenesPageTest : public ImagingTest {
protected:
    QLineEdit* line(const char* name) { return find<QLineEdit>(QLatin1String(name)); }
    QLineEdit* comment(int slot) { return find<QLineEdit>(QStringLiteral("img_doc_com%1").arg(slot + 1)); }
    QLineEdit* fileName(int slot) { return find<QLineEdit>(QStringLiteral("img_doc_name%1").arg(slot + 1)); }
    QString label(const char* name) { return find<QLabel>(QLatin1String(name))->text(); }
    // Asks isHidden() and not isVisible(): a button on a sub-page that is not in front is
    // invisible without having been hidden itself. The tests can therefore check the buttons of
    // the slots while the first sub-page shows.
    bool buttonShown(const char* kind, int slot)
    {
        return !find<IconButton>(QLatin1String(kind) + QString::number(slot + 1))->isHidden();
    }
    // Waits until the row of the report shown, and its pictures, have arrived from the background
    // reader: a store asks for them again without clearing the page.
    bool waitForStoredRow()
    {
        // The callback sets the flag through a reference while qWaitFor() keeps the event loop
        // running, without which nothing from another thread could be delivered here. The result
        // is false if the wait ends with the flag still unset, so callers assert it.
        bool arrived = false;
        page().whenPicturesRead([&arrived] { arrived = true; }, {});
        return QTest::qWaitFor([&arrived] { return arrived; });
    }
    // Drops on slot `target` what a drag from `source` of report `reportKey` carries.
    void drop(int source, int target, const QString& reportKey)
    {
        // The unique_ptr keeps the data alive for the whole drop, as dropData() is given a bare
        // pointer. The drag image is null, since only the report key and the source slot matter
        // here; a key other than the one of the report shown plays a drag that began in another
        // report.
        std::unique_ptr<QMimeData> data(SlotDrag::make({reportKey, source}, QImage()));
        dropData(target, data.get());
    }
};

// Counts the rows holding picture bytes that the engine hands out, on the window's thread and on
// any other, and keeps the statements on the imaging reports that the window's thread runs.
class PictureReadsTest : public ImagenesPageTest {
protected:
    // The recorder is created before the base fixture sets anything up and is destroyed after it
    // has taken everything down, so it is there for the whole life of what the base fixture opens.
    void SetUp() override
    {
        reads.emplace(QStringLiteral("imagenes"));
        ImagenesPageTest::SetUp();
    }
    // Keeps the reverse order of SetUp(): recording stops while the base fixture is still up, and
    // the recorder itself goes last.
    void TearDown() override
    {
        reads->stop();
        ImagenesPageTest::TearDown();
        reads.reset();
    }

    // Optional so that SetUp() and TearDown() decide when it is built and destroyed, instead of
    // the fixture's constructor and destructor. Building it is not enough to record: the test
    // calls start() once the page is open and settled.
    std::optional<ReadsByThread> reads;
};
BACKGROUND_WORK_SUITE(PictureReadsTest);

// Two reports share a day and one has a text in place of a date, which covers the ties and the odd
// values of the sort. The row inserted for patient 8 must stay out: with it the list would have
// five rows and the total would read 5.
TEST_F(ImagenesPageTest, TheListShowsThePatientsReportsNewestFirstAndOpensTheFirst)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Ultrasonido"));
    insertReport(2, 2, QStringLiteral("2025-03-01"), QStringLiteral("Mama"));
    insertReport(3, 3, QStringLiteral("2025-03-01"), QStringLiteral("Pélvico"));
    insertReport(4, 4, QStringLiteral("sin fecha"), QStringLiteral("Antiguo"));
    execute(QStringLiteral("INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion) VALUES (9, 1, 8, '2026-01-01')"));
    openPage();

    RecordList* reports = list();
    ASSERT_EQ(reports->rowCount(), 4);
    // Dates compare as text: the one that names no day sorts first.
    const QList<int> order = {4, 3, 2, 1};
    for (int row = 0; row < 4; ++row) {
        // The letter s sorts above the digit 2, so descending order puts "sin fecha" first.
        // Reports 3 and 2 share 2025-03-01, and the one with the higher numbers comes first;
        // report 1, of January, ends the list.
        EXPECT_EQ(reports->rowTag(row).toInt(), order[row]);
        // Column 1 counts the rows as listed and does not show the stored img_IDn: report 4 has
        // img_IDn 4 but shows 1, because it is in the first row.
        EXPECT_EQ(reports->cellText(row, 1), QString::number(row + 1));
    }
    EXPECT_EQ(reports->cellText(1, 2), QStringLiteral("1 mar 2025"));
    EXPECT_EQ(reports->cellText(1, 3), QStringLiteral("Pélvico"));
    // A stored date that names no day leaves the cell empty instead of showing the raw text.
    EXPECT_EQ(reports->cellText(0, 2), QString());
    EXPECT_EQ(label("TotalImagenes"), QStringLiteral("No. documentos: 4"));
    EXPECT_EQ(reports->selectedRow(), 0);
    EXPECT_EQ(line("img_ID")->text(), QStringLiteral("4"));
    EXPECT_EQ(panel().state().mCurrentImagenesID, QStringLiteral("4"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("CocoaControlImagenes"))->isVisible());
    EXPECT_TRUE(find<QStackedWidget>(QStringLiteral("PagePanelImagenes"))->isEnabled());

    // The report keeps its date as stored, however often it is saved.
    EXPECT_EQ(Variables::img_creacion, QStringLiteral("sin fecha"));
    press(QStringLiteral("Canvas89"));
    EXPECT_EQ(stored(4, QStringLiteral("img_creacion")).toString(), QStringLiteral("sin fecha"));
    EXPECT_EQ(updates(), 0);

    // Its date control shows no day, not the day of the report shown before it.
    auto* picker = find<QDateTimeEdit>(QStringLiteral("n4"));
    pressKey(*reports, Qt::Key_Down);
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(picker->date(), QDate(2025, 3, 1));
    pressKey(*reports, Qt::Key_Up);
    ASSERT_TRUE(waitForReport());
    // The control is checked by its text because a QDateTimeEdit holds some date at any time, even
    // when it displays a blank. Going down to report 3 and back gives it a real day first, so a
    // day left over from that report would show here.
    EXPECT_EQ(picker->text().trimmed(), QString());
    EXPECT_EQ(Variables::img_creacion, QStringLiteral("sin fecha"));
}

// With no rows for the patient, the page must be inactive while the button that creates a report,
// Canvas88, stays enabled. Saving and deleting have nothing to act on and answer with a message
// each.
TEST_F(ImagenesPageTest, APatientWithoutReportsSeesTheEmptyListAndADisabledPage)
{
    openPage();
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(label("TotalImagenes"), QStringLiteral("No se ha creado ningún documento."));
    auto* emptyList = find<QLabel>(QStringLiteral("ListboxImagenesVacia"));
    EXPECT_TRUE(emptyList->isVisible());
    // Its picture covers the list as the window lays it out, whatever size it takes.
    for (const QSize size : {QSize(1350, 802), QSize(1600, 1000)}) {
        panel().resize(size);
        // Lets the event loop run for a moment, so that the layout has followed the resize before
        // geometries are compared.
        QTest::qWait(20);
        EXPECT_EQ(emptyList->geometry(), list()->rect());
        // The picture may be narrower than the list but not by much: for a list 400 wide, a width
        // from 300 to 400 passes.
        EXPECT_LE(emptyList->pixmap().width(), list()->width());
        EXPECT_GE(emptyList->pixmap().width(), list()->width() * 3 / 4);
    }
    EXPECT_FALSE(find<QWidget>(QStringLiteral("CocoaControlImagenes"))->isVisible());
    EXPECT_FALSE(find<QLineEdit>(QStringLiteral("img_titulo"))->isEnabled());
    EXPECT_TRUE(find<IconButton>(QStringLiteral("Canvas88"))->isEnabled());

    // Each button gives its own message, and the list below is compared in the order of the
    // presses, so an extra or missing message fails too.
    press(QStringLiteral("Canvas89"));
    press(QStringLiteral("Canvas90"));
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList({QStringLiteral("Antes de continuar, selecciona un documento con imágenes."),
                           QStringLiteral("Antes de continuar, selecciona una documanto con imágenes.")}));
}

// The cells cover a whole JPEG in slot 0, only the signature of a PNG in slot 1, a JPEG cut in
// half in slot 2, a picture written as Base64 text in slot 3 and a small JPEG in slot 9; the other
// slots store nothing. Slot 2 is in neither the loop of filled slots nor that of empty ones.
TEST_F(ImagenesPageTest, TheDisplayFillsTheSlotsFromTheStoredPictures)
{
    const QByteArray wide = jpeg(QSize(800, 600), Qt::red);
    insertReport(5, 1, QStringLiteral("2024-02-29 10:15:00"), QStringLiteral("Completo"),
                 {{QStringLiteral("img_foto1"), wide},
                  {QStringLiteral("img_foto2"), QByteArray("\x89PNG\r\n\x1a\n", 8)},
                  {QStringLiteral("img_foto3"), wide.left(wide.size() / 2)},
                  {QStringLiteral("img_foto4"), QString::fromLatin1(wide.toBase64())}, // text, not a picture
                  {QStringLiteral("img_foto10"), jpeg(QSize(20, 40), Qt::blue)},
                  {QStringLiteral("img9com"), QStringLiteral("nueve")},
                  {QStringLiteral("img10com"), QStringLiteral("diez")},
                  {QStringLiteral("img1n"), QStringLiteral("uno.jpg")},
                  {QStringLiteral("img_dx2"), QStringLiteral("fuera de la lista")}});
    openPage();
    ASSERT_TRUE(waitForPictures());

    // The row stores a time after the day, yet the page keeps the day alone. That difference must
    // not count as a change by the user: the save further down still writes nothing.
    EXPECT_EQ(Variables::img_creacion, QStringLiteral("2024-02-29"));
    EXPECT_EQ(find<QDateTimeEdit>(QStringLiteral("n4"))->date(), QDate(2024, 2, 29));
    EXPECT_EQ(line("img_doc_com9")->text(), QStringLiteral("nueve"));
    EXPECT_EQ(line("img_doc_com10")->text(), QStringLiteral("diez"));
    EXPECT_EQ(line("img_doc_name1")->text(), QStringLiteral("uno.jpg"));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboBoximg_dx2"))->currentText(), QStringLiteral("fuera de la lista"));

    // Decoded no larger than the canvas, in the picture's own proportions.
    for (const auto& [slot, shown] : {std::pair{0, QSize(150, 112)}, std::pair{9, QSize(20, 40)}}) {
        EXPECT_EQ(canvas(slot)->shows(), PictureSlotCanvas::Shows::Picture) << slot;
        // 800 × 600 brought to a width of 150 gives a height of 150 × 600 / 800 = 112.5, shown as
        // 112. The 20 × 40 picture already fits and keeps its size, so a slot never enlarges in
        // these cases.
        EXPECT_EQ(canvas(slot)->backdrop().size(), shown);
        EXPECT_TRUE(buttonShown("imgdocview", slot) && buttonShown("imgdocexp", slot) && buttonShown("imgdocdel", slot));
    }
    EXPECT_EQ(page().slotPicture(0).jpeg, wide); // held as stored, not decoded
    // A cell with bytes or text that make no picture is treated like a cell with nothing: the slot
    // shows empty, holds no picture and offers no button to view, export or delete one.
    for (int slot : {1, 3, 4, 5, 6, 7, 8}) {
        EXPECT_EQ(canvas(slot)->shows(), PictureSlotCanvas::Shows::EmptySlot) << slot;
        EXPECT_FALSE(page().slotPicture(slot).holdsPicture()) << slot;
        EXPECT_FALSE(buttonShown("imgdocview", slot) || buttonShown("imgdocexp", slot) || buttonShown("imgdocdel", slot));
    }
    // The imgdocin button belongs to filled and empty slots alike, unlike the three checked above.
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_TRUE(buttonShown("imgdocin", slot));

    // Saving keeps every stored cell as it was, the cells that are no picture included.
    press(QStringLiteral("Canvas89"));
    // No update at all is the strongest proof that the odd cells survive; reading them back then
    // checks their bytes and text directly.
    EXPECT_EQ(updates(), 0);
    EXPECT_EQ(stored(5, QStringLiteral("img_foto2")).toByteArray(), QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(stored(5, QStringLiteral("img_foto4")).toString(), QString::fromLatin1(wide.toBase64()));
    EXPECT_EQ(stored(5, QStringLiteral("img_foto1")).toByteArray(), wide);
}

// Saves twice: once untouched, which must not write, and once after changing a line edit, a text
// area, a comment, a diagnosis and the date, which must reach the row in a single update. Cells
// the user left alone are read back as well.
TEST_F(ImagenesPageTest, TheSaveWritesWhatTheUserChangedAndNothingElse)
{
    const QByteArray picture = jpeg(QSize(64, 48), Qt::green);
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Antes"),
                 {{QStringLiteral("img_foto3"), picture}, {QStringLiteral("img_dx1"), QStringLiteral("Quiste")}});
    openPage();

    press(QStringLiteral("Canvas89"));
    EXPECT_EQ(updates(), 0) << "a save with nothing changed writes nothing";

    // Changes made by setText() emit textChanged but not textEdited, so the save has to notice a
    // new value even when it was not typed.
    line("img_titulo")->setText(QStringLiteral("Después"));
    find<QPlainTextEdit>(QStringLiteral("img_sonografica"))->setPlainText(QStringLiteral("Eco normal"));
    line("img_doc_com9")->setText(QStringLiteral("comentario 9"));
    find<QComboBox>(QStringLiteral("ComboBoximg_dx2"))->setEditText(QStringLiteral("Mioma"));
    QDateTimeEdit* picker = find<QDateTimeEdit>(QStringLiteral("n4"));
    picker->setDate(QDate(2025, 3, 3));
    press(QStringLiteral("Canvas89"));

    EXPECT_EQ(updates(), 1);
    EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Después"));
    EXPECT_EQ(stored(1, QStringLiteral("img_sonografica")).toString(), QStringLiteral("Eco normal"));
    EXPECT_EQ(stored(1, QStringLiteral("img9com")).toString(), QStringLiteral("comentario 9"));
    // A comment field left empty must not turn into an empty text in the row: the cell still
    // yields no valid value. The same goes for img_foto1 below, a slot without a picture.
    EXPECT_FALSE(stored(1, QStringLiteral("img10com")).isValid());
    EXPECT_EQ(stored(1, QStringLiteral("img_dx1")).toString(), QStringLiteral("Quiste"));
    EXPECT_EQ(stored(1, QStringLiteral("img_dx2")).toString(), QStringLiteral("Mioma"));
    EXPECT_EQ(stored(1, QStringLiteral("img_creacion")).toString(), QStringLiteral("2025-03-03"));
    EXPECT_EQ(stored(1, QStringLiteral("img_foto3")).toByteArray(), picture); // never re-encoded
    EXPECT_FALSE(stored(1, QStringLiteral("img_foto1")).isValid());
    EXPECT_EQ(list()->selectedRow(), 0);
    EXPECT_EQ(line("img_titulo")->text(), QStringLiteral("Después"));
}

// Choosing another report stores what was typed in the one left, its diagnoses included.
TEST_F(ImagenesPageTest, LeavingAReportStoresItsTextsAndDiagnoses)
{
    // The first opening happens before any row exists, so the pointer entering the list meets a
    // page without a report. The page has to be opened again after the inserts to show the two
    // rows.
    openPage();
    pointerEnters(list()); // no report shown: nothing stored, nothing said
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    insertReport(2, 2, QStringLiteral("2025-01-04"), QStringLiteral("Dos"), {{QStringLiteral("img_dx1"), QStringLiteral("Mioma")}});
    openPage();
    QTest::keyClicks(line("img_titulo"), QStringLiteral(" corregido"));
    // Only the second report has a stored value in this field, and the user types another one for
    // the first. Seeing "Mioma" and then "Quiste" again shows that the field follows the report in
    // both directions.
    auto* diagnosis = find<QComboBox>(QStringLiteral("ComboBoximg_dx1"));
    QTest::keyClicks(diagnosis->lineEdit(), QStringLiteral("Quiste"));
    QTest::keyClicks(find<QComboBox>(QStringLiteral("ComboBoximg_dx5"))->lineEdit(), QStringLiteral("Polipo"));

    pointerEnters(list());
    SecondaryWindows::clickCell(list(), 1, 3);
    // Checked before waiting for the other report: what was typed must be in the table by the time
    // the click has been handled, not once the next row has arrived.
    EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Uno corregido"));
    EXPECT_EQ(stored(1, QStringLiteral("img_dx1")).toString(), QStringLiteral("Quiste"));
    EXPECT_EQ(stored(1, QStringLiteral("img_dx5")).toString(), QStringLiteral("Polipo"));
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(line("img_titulo")->text(), QStringLiteral("Dos"));
    EXPECT_EQ(diagnosis->currentText(), QStringLiteral("Mioma"));

    // Back on the first report, with nothing changed in the second: it stays as stored.
    pointerEnters(list());
    SecondaryWindows::clickCell(list(), 0, 3);
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(diagnosis->currentText(), QStringLiteral("Quiste"));
    // The title and the two diagnoses went out together in one update. Leaving the second report
    // unchanged added none, although the pointer entered the list again.
    EXPECT_EQ(updates(), 1);
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// A row of another patient, with the highest img_ID and a high img_IDn, separates the two
// numberings that a new report takes its values from.
TEST_F(ImagenesPageTest, NewCreatesTheReportOfTodayAndShowsIt)
{
    insertReport(40, 3, QStringLiteral("2025-01-05"), QStringLiteral("Anterior"));
    execute(QStringLiteral("INSERT INTO imagenes (img_ID, img_IDn, paciente_ID, img_creacion) VALUES (41, 9, 8, '2026-01-01')"));
    openPage();
    press(QStringLiteral("Canvas88"));

    // img_ID runs over the whole table, so 42 follows the 41 of patient 8. img_IDn runs within the
    // patient: the highest there is 3, which gives 4, and the 9 of patient 8 plays no part.
    EXPECT_EQ(stored(42, QStringLiteral("img_IDn")).toString(), QStringLiteral("4"));
    EXPECT_EQ(stored(42, QStringLiteral("paciente_ID")).toString(), QLatin1String(PatientId));
    EXPECT_EQ(stored(42, QStringLiteral("img_creacion")).toString(), QStringLiteral("2026-03-15"));
    EXPECT_EQ(Variables::img_creacion, QStringLiteral("2026-03-15"));
    EXPECT_EQ(line("img_ID")->text(), QStringLiteral("42"));
    EXPECT_EQ(list()->rowTag(list()->selectedRow()).toInt(), 42);
    // A widget can have the keyboard focus only in an active window, so the check is waived where
    // the platform activates none.
    EXPECT_TRUE(line("img_titulo")->hasFocus() || !QApplication::activeWindow());

    // Without a current patient nothing is created.
    Variables::mCurrentPacienteID.clear();
    press(QStringLiteral("Canvas88"));
    EXPECT_EQ(scriptedDialogs().messages(), QStringList(QStringLiteral("¡Selecciona un paciente, para continuar!")));
    // Still the rows 40, 41 and 42: the second press was refused with a message and inserted
    // nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM imagenes")), QStringLiteral("3"));
}

// The date control shows the new report's date, not the one it showed before (a fresh window's,
// then the report shown earlier), so the user's step of a day starts from it.
TEST_F(ImagenesPageTest, ANewReportShowsItsOwnDateAndAStepStartsFromIt)
{
    openPage();
    QDateTimeEdit* picker = find<QDateTimeEdit>(QStringLiteral("n4"));
    // Remembers the report created in the previous round. No real report has 0 here, so the first
    // comparison passes.
    int earlier = 0;
    for (const char* shownBefore : {"nothing", "a report dated a day later"}) {
        SCOPED_TRACE(shownBefore);
        press(QStringLiteral("Canvas88"));
        const int created = list()->rowTag(list()->selectedRow()).toInt();
        // Stops the test if the second press selected the first round's report again, as the date
        // checks would then say nothing about a new one.
        ASSERT_NE(created, earlier);
        EXPECT_EQ(list()->cellText(list()->selectedRow(), 2), QStringLiteral("15 mar 2026"));
        EXPECT_EQ(picker->date(), QDate(2026, 3, 15));
        // The date is looked at three times: right after creating, when the stored row has
        // arrived, and after a save with its own new read. Each of these can fill the control
        // again, and none may bring back an earlier day.
        ASSERT_TRUE(waitForStoredRow());
        EXPECT_EQ(picker->date(), QDate(2026, 3, 15));
        press(QStringLiteral("Canvas89"));
        ASSERT_TRUE(waitForStoredRow());
        EXPECT_EQ(picker->date(), QDate(2026, 3, 15));

        picker->setFocus();
        // Up steps the section of the control that is current, here the day, so the 15th becomes
        // the 16th. A step from a leftover date would store something else. In the second round
        // the control starts on that 16th and must return to the 15th for the new report.
        QTest::keyClick(picker, Qt::Key_Up);
        press(QStringLiteral("Canvas89"));
        EXPECT_EQ(stored(created, QStringLiteral("img_creacion")).toString(), QStringLiteral("2026-03-16"));
        earlier = created;
    }
}

// Goes through a refused deletion, one that leaves a report to show and one that empties the list.
// The answer is set before each press because the question is asked while the press is handled.
TEST_F(ImagenesPageTest, DeletingAReportAsksFirstAndShowsTheNext)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    insertReport(2, 2, QStringLiteral("2025-01-04"), QStringLiteral("Dos"));
    openPage();

    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Cancel);
    press(QStringLiteral("Canvas90"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) AS value FROM imagenes")), QStringLiteral("2"));
    EXPECT_EQ(line("img_ID")->text(), QStringLiteral("1"));

    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press(QStringLiteral("Canvas90"));
    // Two questions so far: the cancelled deletion asked as well.
    ASSERT_EQ(scriptedDialogs().confirmations().size(), 2);
    EXPECT_EQ(scriptedDialogs().confirmations().last().message,
              QStringLiteral("¿Deseas eliminar el documento con imágenes seleccionado"));
    EXPECT_EQ(scriptedDialogs().confirmations().last().explanation,
              QStringLiteral("Eate documento con imágenes se eliminara permanentemente."));
    EXPECT_FALSE(stored(1, QStringLiteral("img_ID")).isValid());
    EXPECT_EQ(list()->rowCount(), 1);
    // The next report shows, open for typing.
    EXPECT_EQ(list()->selectedRow(), 0);
    // The row selected after the deletion still has to be read, so its fields are checked only
    // when it has arrived.
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(line("img_ID")->text(), QStringLiteral("2"));
    EXPECT_TRUE(line("img_titulo")->isEnabled());

    // With none left, nothing can be typed into a report that is gone: the page is inactive.
    scriptedDialogs().expectConfirm(platform::Dialogs::Answer::Action);
    press(QStringLiteral("Canvas90"));
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(list()->selectedRow(), -1);
    EXPECT_EQ(line("img_ID")->text(), QString());
    EXPECT_FALSE(line("img_titulo")->isEnabled());
    EXPECT_FALSE(find<QStackedWidget>(QStringLiteral("PagePanelImagenes"))->isEnabled());
}

// Each row drags slot `source` onto slot `target`; slots 0 and 1 hold pictures A and B, each with
// its file name and comment, which go wherever the picture goes.
TEST_F(ImagenesPageTest, DraggingExchangesStoredPicturesOfTheReportShownOnly)
{
    const QByteArray a = jpeg(QSize(30, 30), Qt::red);
    const QByteArray b = jpeg(QSize(40, 20), Qt::blue);
    // One drag and the pictures expected afterwards in slots 0, 1 and 5, where an empty array
    // means no picture.
    struct Case {
        const char* what;
        int source;
        int target;
        // The key carried by the drag, not the report shown, which is report 1 in all cases. The
        // last case carries "2", so its drop must leave everything as it was.
        QString reportKey;
        QByteArray slot0;
        QByteArray slot1;
        QByteArray slot5;
    };
    const Case cases[] = {
        {"filled onto filled", 0, 1, QStringLiteral("1"), b, a, {}},
        {"filled onto empty", 1, 5, QStringLiteral("1"), a, {}, b},
        {"onto itself", 0, 0, QStringLiteral("1"), a, b, {}},
        {"from another report", 0, 1, QStringLiteral("2"), a, b, {}},
    };
    // The file name and comment stored with a picture.
    const auto nameOf = [&](const QByteArray& picture) {
        // Names are derived from the picture expected in a slot, so one that stayed behind when
        // its picture moved fails the comparison. A slot without a picture expects an empty name.
        return picture == a ? QStringLiteral("a.jpg") : picture == b ? QStringLiteral("b.jpg") : QString();
    };
    const auto commentOf = [&](const QByteArray& picture) {
        return picture == a ? QStringLiteral("de a") : picture == b ? QStringLiteral("de b") : QString();
    };
    // Each round empties the table, inserts the same report and opens the page again, so no drag
    // starts from the result of the one before.
    for (const Case& drag : cases) {
        execute(QStringLiteral("DELETE FROM imagenes"));
        insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"),
                     {{QStringLiteral("img_foto1"), a}, {QStringLiteral("img_foto2"), b},
                      {QStringLiteral("img1n"), QStringLiteral("a.jpg")}, {QStringLiteral("img1com"), QStringLiteral("de a")},
                      {QStringLiteral("img2n"), QStringLiteral("b.jpg")}, {QStringLiteral("img2com"), QStringLiteral("de b")}});
        openPage();
        drop(drag.source, drag.target, drag.reportKey);
        // In the second case, slot 1 goes onto the empty slot 5: picture b, "b.jpg" and "de b"
        // must all be in slot 5, and slot 1 must be left without picture, name or comment. The row
        // and the fields are compared without waiting, so both must be right as soon as the drop
        // returns.
        for (const auto& [slot, picture] : {std::pair{0, drag.slot0}, std::pair{1, drag.slot1}, std::pair{5, drag.slot5}}) {
            SCOPED_TRACE(QStringLiteral("%1, slot %2").arg(QLatin1String(drag.what)).arg(slot).toStdString());
            EXPECT_EQ(stored(1, QStringLiteral("img_foto%1").arg(slot + 1)).toByteArray(), picture);
            EXPECT_EQ(stored(1, QStringLiteral("img%1n").arg(slot + 1)).toString(), nameOf(picture));
            EXPECT_EQ(stored(1, QStringLiteral("img%1com").arg(slot + 1)).toString(), commentOf(picture));
            EXPECT_EQ(fileName(slot)->text(), nameOf(picture));
            EXPECT_EQ(comment(slot)->text(), commentOf(picture));
        }
        ASSERT_TRUE(waitForPictures()) << drag.what; // the bytes arrive with the pictures
        EXPECT_EQ(page().slotPicture(0).jpeg, drag.slot0) << drag.what;
        // The canvas must agree with the bytes the page holds for the target: filled for the
        // exchange, the move and the drop onto itself, and filled with the old picture b after the
        // drag from another report.
        EXPECT_EQ(canvas(drag.target)->isFilled(), !page().slotPicture(drag.target).jpeg.isEmpty()) << drag.what;
    }

    // A picture dragged in from another application is no move between slots.
    auto foreign = std::make_unique<QMimeData>();
    foreign->setImageData(QImage(10, 10, QImage::Format_RGB32));
    // The rounds above have already written, so the count is compared with its value just before
    // this drop and not with zero.
    const int before = updates();
    dropData(3, foreign.get());
    EXPECT_EQ(updates(), before);
    EXPECT_EQ(canvas(3)->shows(), PictureSlotCanvas::Shows::EmptySlot);
}

// A refused store puts the dragged pictures back where the slots show them: the next store that
// succeeds writes the pictures in the order the user sees.
TEST_F(ImagenesPageTest, ADragWhoseStoreFailsLeavesThePicturesWhereTheyWere)
{
    const QByteArray a = jpeg(QSize(30, 30), Qt::red);
    const QByteArray b = jpeg(QSize(40, 20), Qt::blue);
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"),
                 {{QStringLiteral("img_foto1"), a}, {QStringLiteral("img_foto2"), b}});
    openPage();
    ASSERT_TRUE(waitForPictures());
    // The trigger aborts any update of a row, which makes the drop's store fail with a known text;
    // that text has to reach the user after "Error: ".
    execute(QStringLiteral("CREATE TRIGGER frozen BEFORE UPDATE ON imagenes BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    drop(0, 1, QStringLiteral("1"));
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: bloqueado")});
    EXPECT_EQ(page().slotPicture(0).jpeg, a);
    EXPECT_EQ(page().slotPicture(1).jpeg, b);

    execute(QStringLiteral("DROP TRIGGER frozen"));
    // Changing the title gives the next save something to write. If the page had kept the
    // exchanged order in memory, this save could carry it into the row, which is what the two
    // picture cells are read back for.
    QTest::keyClicks(line("img_titulo"), QStringLiteral(" bis"));
    press(QStringLiteral("Canvas89"));
    EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Uno bis"));
    EXPECT_EQ(stored(1, QStringLiteral("img_foto1")).toByteArray(), a);
    EXPECT_EQ(stored(1, QStringLiteral("img_foto2")).toByteArray(), b);
    // Still the one message of the refused drop: the later save went through without another.
    EXPECT_EQ(scriptedDialogs().messages().size(), 1);
}

// A comment typed and not yet stored goes with its picture too, and stays with it afterwards.
TEST_F(ImagenesPageTest, ACommentTypedBeforeADragMovesWithItsPicture)
{
    // Slot 1 has a picture and no stored comment, slot 4 has both, so after the exchange each
    // field must show the text that belonged to the other.
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"),
                 {{QStringLiteral("img_foto2"), jpeg(QSize(30, 30), Qt::red)},
                  {QStringLiteral("img_foto5"), jpeg(QSize(40, 20), Qt::blue)},
                  {QStringLiteral("img5com"), QStringLiteral("Captura cinco")}});
    openPage();
    ASSERT_TRUE(waitForPictures());
    auto* selector = find<SegmentedControl>(QStringLiteral("SegmentedControlImagenes"));
    // Pressing a slot on the pictures sub-page and then the last segment brings that slot's
    // comment field into view, ready for typing.
    QTest::mouseClick(selector->segment(1), Qt::LeftButton);
    QTest::mouseClick(canvas(1), Qt::LeftButton);
    QTest::mouseClick(selector->segment(4), Qt::LeftButton);
    comment(1)->setFocus();
    type(comment(1), QStringLiteral("Comentario de la captura dos"));

    // Dropped while the comment is only in its field. The wait that follows lets the row be read
    // again, which must not put the comments back in their old slots.
    drop(1, 4, QStringLiteral("1"));
    ASSERT_TRUE(waitForStoredRow());
    EXPECT_EQ(comment(4)->text(), QStringLiteral("Comentario de la captura dos"));
    EXPECT_EQ(comment(1)->text(), QStringLiteral("Captura cinco"));

    press(QStringLiteral("Canvas89"));
    ASSERT_TRUE(waitForStoredRow());
    // Slot 4 is stored in img5com and slot 1 in img2com. A second save after the drag must keep
    // the exchange and not undo it.
    EXPECT_EQ(stored(1, QStringLiteral("img5com")).toString(), QStringLiteral("Comentario de la captura dos"));
    EXPECT_EQ(stored(1, QStringLiteral("img2com")).toString(), QStringLiteral("Captura cinco"));
    EXPECT_EQ(comment(4)->text(), QStringLiteral("Comentario de la captura dos"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(ImagenesPageTest, EachSegmentOfTheSelectorShowsItsSubPage)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    openPage();
    auto* pages = find<QStackedWidget>(QStringLiteral("PagePanelImagenes"));
    auto* selector = find<SegmentedControl>(QStringLiteral("SegmentedControlImagenes"));
    EXPECT_TRUE(selector->isVisible());
    EXPECT_EQ(selector->selectedIndex(), 0);
    EXPECT_EQ(pages->currentIndex(), 0);
    // The order of the segments is not that of the stacked pages: "Captura" is segment 2 but page
    // 3, and "Comentarios" is segment 4 but page 2. The table therefore gives the page for each
    // segment, with some widgets that must be visible on it.
    const struct {
        const char* caption;
        int subPage;
        std::vector<const char*> shown;
    } segments[] = {
        {"Reporte", 0, {"img_titulo", "SegmentedControlFotos", "img_contenido"}},
        {"Imágenes", 1, {"img_1", "img_10", "imgdocin10"}},
        {"Captura", 3, {"img_p1", "img_p10", "CanvasPreview"}},
        {"Ultrasonido", 4, {"img_dxclinico", "img_dxusg", "img_sonografica"}},
        {"Comentarios", 2, {"img_zoom", "Label81", "img_doc_com1"}},
    };
    // An assertion and not an expectation, because the loop below uses the selector's count to
    // index the table.
    ASSERT_EQ(selector->count(), int(std::size(segments)));
    // Clicked from the last to the first, so that every switch is a change.
    for (int segment = selector->count() - 1; segment >= 0; --segment) {
        SCOPED_TRACE(segment);
        // Captions contain accents and are read as UTF-8; the widget names below are plain ASCII,
        // for which QLatin1String is enough.
        EXPECT_EQ(selector->caption(segment), QString::fromUtf8(segments[segment].caption));
        QTest::mouseClick(selector->segment(segment), Qt::LeftButton);
        EXPECT_EQ(pages->currentIndex(), segments[segment].subPage);
        EXPECT_EQ(selector->selectedIndex(), segment);
        for (const char* name : segments[segment].shown)
            EXPECT_TRUE(find<QWidget>(QLatin1String(name))->isVisible()) << name;
    }
    // The segments share the selector's width.
    for (int segment = 0; segment < selector->count(); ++segment)
        EXPECT_NEAR(selector->segment(segment)->width(), selector->width() / selector->count(), 1) << segment;
    // The printout chooser goes with the page, on "Personalizada" until the user picks another.
    auto* printouts = find<SegmentedControl>(QStringLiteral("SegmentedControlFotos"));
    EXPECT_TRUE(printouts->isEnabled());
    EXPECT_EQ(printouts->selectedIndex(), 0);
    // Deactivating the page must reach the printout chooser too.
    page().ImagenesActivar(false);
    EXPECT_FALSE(printouts->isEnabled());
}

// The comments sub-page enlarges the picture of the slot last pressed, in its proportions, and
// edits that slot's comment; a slot without a picture shows its comment over an empty view.
TEST_F(ImagenesPageTest, TheCommentsSubPageShowsTheChosenSlotsPictureAndComment)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"),
                 {{QStringLiteral("img_foto3"), jpeg(QSize(400, 100), Qt::red)},
                  {QStringLiteral("img3com"), QStringLiteral("Corte")},
                  {QStringLiteral("img_foto5"), jpeg(QSize(100, 200), Qt::blue)}});
    openPage();
    ASSERT_TRUE(waitForPictures()); // the bytes the view enlarges arrive with the pictures
    auto* selector = find<SegmentedControl>(QStringLiteral("SegmentedControlImagenes"));
    auto* zoom = find<PictureCanvas>(QStringLiteral("img_zoom"));
    // The scale is the smaller of 848 / width and 512 / height. 400 × 100 grows by 2.12 to 848 ×
    // 212, bounded by the width; 100 × 200 grows by 2.56 to 256 × 512, bounded by the height. Slot
    // 6 stores no picture, so its view stays at 0 × 0. Unlike the slots, this view enlarges.
    const struct {
        int slot;
        QSize drawn; // within 848 × 512
        const char* comment;
    } cases[] = {{2, QSize(848, 212), "Corte"}, {4, QSize(256, 512), ""}, {6, QSize(0, 0), ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        QTest::mouseClick(selector->segment(1), Qt::LeftButton);
        QTest::mouseClick(canvas(c.slot), Qt::LeftButton);
        QTest::mouseClick(selector->segment(4), Qt::LeftButton);
        EXPECT_EQ(zoom->picture().size(), c.drawn);
        // Exactly one of the ten comment fields is visible, the one of the slot pressed.
        for (int slot = 0; slot < 10; ++slot)
            EXPECT_EQ(comment(slot)->isVisible(), slot == c.slot) << slot;
        EXPECT_EQ(comment(c.slot)->text(), QString::fromUtf8(c.comment));
    }

    // Typed into the comment shown, it is stored with that slot.
    comment(6)->setFocus();
    // Slot 6 has no picture, yet its comment can be typed and is stored in img7com.
    type(comment(6), QStringLiteral("Vesícula normal"));
    press(QStringLiteral("Canvas89"));
    EXPECT_EQ(stored(1, QStringLiteral("img7com")).toString(), QStringLiteral("Vesícula normal"));
    EXPECT_EQ(stored(1, QStringLiteral("img3com")).toString(), QStringLiteral("Corte"));
    // The save shows the report again; the comments sub-page stays, with the chosen slot.
    EXPECT_EQ(find<QStackedWidget>(QStringLiteral("PagePanelImagenes"))->currentIndex(), 2);
    EXPECT_TRUE(comment(6)->isVisible());
}

// The keyboard counterpart of leaving a report with the mouse: no pointer enters the list here, so
// the key alone has to bring about the store.
TEST_F(ImagenesPageTest, AnArrowKeyInTheListStoresTheReportBeforeAnotherShows)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    insertReport(2, 2, QStringLiteral("2025-01-04"), QStringLiteral("Dos"));
    openPage();
    ASSERT_EQ(line("img_titulo")->text(), QStringLiteral("Uno"));
    typeKeys(line("img_titulo"), QStringLiteral(" corregido"));

    pressKey(*list(), Qt::Key_Down);

    // Read before the wait, so the store must have finished while the key was handled; the next
    // report may arrive later.
    EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Uno corregido"));
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(line("img_titulo")->text(), QStringLiteral("Dos"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// Walks quickly over a report to the one after it and checks three things: the window's thread
// reads nothing of the reports, a page whose row has not arrived is never stored, and late
// pictures of a report passed over do not land in the one shown.
TEST_F(PictureReadsTest, WalkingTheListReadsEveryReportOnTheBackgroundReaderAndStoresNoneHalfShown)
{
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    // The dates run backwards from 2025-01-05 to 2025-01-03, so the list shows reports 1, 2 and 3
    // in that order and two Down keys reach the third. Each report has its own colour, which later
    // tells whose picture a slot shows.
    for (int report = 0; report < 3; ++report) {
        insertReport(report + 1, report + 1, QStringLiteral("2025-01-0%1").arg(5 - report),
                     QStringLiteral("Informe %1").arg(report + 1),
                     {{QStringLiteral("img_foto1"), jpeg(QSize(900, 600), colours[report])},
                      {QStringLiteral("img_foto3"), jpeg(QSize(300, 600), colours[report])}});
    }
    openPage();
    ASSERT_TRUE(waitForPictures());

    // The keys are handled before anything of a report is read: the report chosen shows cleared
    // and disabled until its row arrives, and the store before leaving it writes nothing.
    reads->start();
    pressKey(*list(), Qt::Key_Down);
    pressKey(*list(), Qt::Key_Down);
    // The choice is already on report 3 while the page shows none: the current ID changes with the
    // key, the contents only with the row.
    EXPECT_EQ(panel().state().mCurrentImagenesID, QStringLiteral("3"));
    EXPECT_FALSE(page().reportShown());
    EXPECT_EQ(line("img_titulo")->text(), QString());
    EXPECT_FALSE(line("img_titulo")->isEnabled());
    EXPECT_FALSE(find<QStackedWidget>(QStringLiteral("PagePanelImagenes"))->isEnabled());
    // Storing now counts as a success with nothing to do. Writing here would put the cleared
    // fields over the texts of a report that has not been shown yet.
    EXPECT_TRUE(page().storeShown());
    EXPECT_EQ(reads->statementsOnWindowThread(), QStringList()) << "the window's thread ran a statement on the reports";

    // Then its texts show, its slots that store a picture offer their buttons, and only the last
    // report's pictures reach the slots, however late the others' reads end.
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(line("img_titulo")->text(), QStringLiteral("Informe 3"));
    EXPECT_TRUE(line("img_titulo")->isEnabled());
    // Tested without waiting for the pictures: knowing that a slot holds one comes with the row,
    // and its buttons do not depend on the bytes.
    EXPECT_TRUE(page().slotPicture(0).holdsPicture());
    EXPECT_TRUE(buttonShown("imgdocview", 0) && buttonShown("imgdocexp", 0) && buttonShown("imgdocdel", 0));
    EXPECT_EQ(canvas(1)->shows(), PictureSlotCanvas::Shows::EmptySlot);
    EXPECT_FALSE(buttonShown("imgdocview", 1) || buttonShown("imgdocexp", 1) || buttonShown("imgdocdel", 1));
    ASSERT_TRUE(waitForPictures());
    // Gives reads of the reports passed over some time to end late, so that a picture wrongly
    // delivered would be in place before the checks below.
    QTest::qWait(50);
    reads->stop();
    EXPECT_EQ(reads->statementsOnWindowThread(), QStringList()) << "the window's thread ran a statement on the reports";
    EXPECT_EQ(reads->blobRowsOnWindowThread(), 0) << "the window's thread read picture bytes";
    EXPECT_GT(reads->blobRowsElsewhere(), 0);
    // Recording has stopped by now, so the query made by stored() itself is not among the counted
    // reads.
    EXPECT_EQ(page().slotPicture(0).jpeg, stored(3, QStringLiteral("img_foto1")).toByteArray());
    // 900 × 600 fits as 150 × 100, and 300 × 600 as 75 × 150, bounded by the height.
    for (const auto& [slot, size] : {std::pair{0, QSize(150, 100)}, std::pair{2, QSize(75, 150)}}) {
        ASSERT_EQ(canvas(slot)->shows(), PictureSlotCanvas::Shows::Picture) << slot;
        EXPECT_EQ(canvas(slot)->backdrop().size(), size) << slot;
        // Blue means report 3; red or green would be a picture of report 1 or 2. Limits are used
        // instead of the exact colour, as JPEG compression shifts it slightly.
        const QColor centre = canvas(slot)->backdrop().pixelColor(size.width() / 2, size.height() / 2);
        EXPECT_GT(centre.blue(), 200) << slot;
        EXPECT_LT(centre.red(), 50) << slot;
        EXPECT_LT(centre.green(), 50) << slot;
    }
    EXPECT_EQ(updates(), 0);
}

// Choosing a template fills fields of the report shown, so the choice belongs to that report:
// moving on must clear the picker, and the same template must work again on the next one.
TEST_F(ImagenesPageTest, TheTemplateChosenForOneReportIsNoChoiceOnTheNext)
{
    insertReport(1, 1, QStringLiteral("2025-01-05"), QStringLiteral("Uno"));
    insertReport(2, 2, QStringLiteral("2025-01-04"), QStringLiteral("Dos"));
    // The picker shows the code "USG", the name goes into the title and the content into
    // img_contenido, as the checks below follow.
    execute(QStringLiteral("INSERT INTO plantillas (pl_ID, pl_codigo, pl_nombre, pl_contendio) VALUES "
                           "(1, 'USG', 'Ultrasonido pélvico', 'Útero en anteversión.')"));
    openPage();
    auto* picker = find<TemplatePicker>(QStringLiteral("PopupMenuPl"));
    const auto chooseTheTemplate = [picker] {
        // The one template taken with the keyboard, as the pointer may not be over the list.
        picker->showPopup();
        QTest::keyClick(picker->view(), Qt::Key_Down);
        QTest::keyClick(picker->view(), Qt::Key_Return);
    };
    chooseTheTemplate();
    ASSERT_EQ(picker->currentText(), QStringLiteral("USG"));
    ASSERT_EQ(line("img_titulo")->text(), QStringLiteral("Ultrasonido pélvico"));

    pressKey(*list(), Qt::Key_Down);
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(line("img_titulo")->text(), QStringLiteral("Dos"));
    // Index and text are both checked: a picker still on "USG" would name a template that this
    // report was not filled from.
    EXPECT_EQ(picker->currentIndex(), -1);
    EXPECT_EQ(picker->currentText(), QString());

    // The same template chosen again fills this report too.
    chooseTheTemplate();
    EXPECT_EQ(line("img_titulo")->text(), QStringLiteral("Ultrasonido pélvico"));
    EXPECT_EQ(find<QPlainTextEdit>(QStringLiteral("img_contenido"))->toPlainText(), QStringLiteral("Útero en anteversión."));
    // The title that the template gave the first report was stored when the arrow key left it,
    // just like typed text.
    EXPECT_EQ(stored(1, QStringLiteral("img_titulo")).toString(), QStringLiteral("Ultrasonido pélvico"));
}
