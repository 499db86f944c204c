/*
 * Drives the clinical history page with synthetic pointer, mouse and drag events and checks the
 * widgets against the patient row. Most tests seed tables through SQL, display the record with
 * openHistory, whose argument is the specialty, act on widgets found by object name, and read the
 * outcome from the widget or from the columns of patient 7. Pick lists query their tables when the
 * pointer enters them and the disease list when its label is clicked, so seeding has to come
 * before that event and reading after it. Typed text reaches the database through
 * PacientesGuardarHC, the save button or quitting.
 */
#include "HistoryTest.h"

#include "history/DiseaseList.h"
#include "history/DragChip.h"
#include "widgets/IconButton.h"
#include "widgets/SegmentedControl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// Returns the texts in box order, empty rows included. Tests that compare with a fixed list sort
// the copy first, so they do not depend on the order in which the query delivers rows.
QStringList rows(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

void pointerEnters(QWidget* widget)
{
    // sendEvent runs the handlers before it returns, so the caller can read the refilled rows on
    // its next line without spinning the event loop.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(widget, &enter);
}

} // namespace

class HistoryBehaviourTest : public HistoryTest {
protected:
    QComboBox* box(const char* name) { return find<QComboBox>(QLatin1String(name)); }
    // Clicks the segment widget instead of setting an index, so the page's reaction to a user's
    // choice runs too. Segments count from 0.
    void click(const char* selectorName, int segment)
    {
        QTest::mouseClick(find<SegmentedControl>(QLatin1String(selectorName))->segment(segment), Qt::LeftButton);
    }
};

TEST_F(HistoryBehaviourTest, PickListsRefillOnEachPointerEntryAndKeepTheTypedText)
{
    openHistory(1);
    // Four of the six rows carry the exact category: Centro twice, Norte and a NULL. The other two
    // differ by one letter or by case only, so a prefix match or a comparison that ignores case
    // would offer Sur or Este.
    execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('residencia', 'Centro'), "
                           "('residencia', 'Norte'), ('residencia', 'Centro'), ('residencia', NULL), "
                           "('residencias', 'Sur'), ('Residencia', 'Este')"));
    QComboBox* residence = box("hc_residencia");
    EXPECT_EQ(residence->count(), 0); // reached without the pointer: nothing offered yet
    type(QStringLiteral("hc_residencia"), QStringLiteral("Valle Alto"));
    // Created after the typing, so the typing's own signals are not counted and the later zero
    // speaks for the refill alone.
    QSignalSpy edits(residence, &QComboBox::editTextChanged);

    pointerEnters(residence);
    QStringList offered = rows(residence);
    offered.sort();
    // Each name once, the empty name as one row, and only the exact category.
    EXPECT_EQ(offered, QStringList({QString(), QStringLiteral("Centro"), QStringLiteral("Norte")}));
    EXPECT_EQ(residence->currentText(), QStringLiteral("Valle Alto"));
    // The refill has to be silent: replacing the items must neither change the edit text nor
    // report an edit the user did not make.
    EXPECT_EQ(edits.count(), 0);

    execute(QStringLiteral("DELETE FROM menu_valores WHERE categoria='residencia'"));
    // With no matching row left, a second entry must drop the old items and still leave the typed
    // text, which belongs to no item.
    pointerEnters(residence);
    EXPECT_EQ(residence->count(), 0);
    EXPECT_EQ(residence->currentText(), QStringLiteral("Valle Alto"));

    // The text is saved as typed, whether or not an entry matches it.
    page().PacientesGuardarHC();
    EXPECT_EQ(scalar(QStringLiteral("SELECT hc_residencia AS value FROM paciente WHERE paciente_ID=7")), QStringLiteral("Valle Alto"));
}

TEST_F(HistoryBehaviourTest, EveryPickListReadsItsOwnValueListAndHasItsEditorButton)
{
    openHistory(1);
    // Ties each box to the category it queries and to the button that edits that category. The
    // names do not follow from one another: hc_ec reads "civil" and hc_planificacion reads
    // "metodo_anticonceptivo".
    const struct {
        const char* box;
        const char* category;
        const char* button;
    } lists[] = {
        {"hc_origen", "origen", "CanvasOrigen"},         {"hc_ec", "civil", "CanvasEstadoCivil"},
        {"hc_religion", "religion", "CanvasReligion"},   {"hc_esc", "escolaridad", "CanvasEscolaridad"},
        {"hc_nac", "nacionalidad", "CanvasNacionalidad"}, {"hc_residencia", "residencia", "CanvasResidencia"},
        {"hc_ocu", "ocupacion", "CanvasOcupacion"},      {"hc_planificacion", "metodo_anticonceptivo", "CanvasPlanificacion"},
    };
    for (const auto& list : lists) {
        const QString category = QLatin1String(list.category);
        // The value contains its own category, for example "zz civil", so a box wired to a
        // neighbouring list would miss it.
        execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES (?, ?)"), {category, QStringLiteral("zz ") + category});
        pointerEnters(box(list.box));
        const QStringList offered = rows(box(list.box));
        EXPECT_TRUE(offered.contains(QStringLiteral("zz ") + category)) << list.box;
        // The expected size comes from the table, so values already present do not matter.
        // count(DISTINCT) skips NULL while a box offers a NULL name as an empty row, so the two
        // agree only as long as none of these categories holds a NULL.
        EXPECT_EQ(offered.size(),
                  scalar(QStringLiteral("SELECT count(DISTINCT nombre) AS value FROM menu_valores WHERE categoria=?"), {category}).toInt())
            << list.box;
        auto* button = find<IconButton>(QLatin1String(list.button));
        EXPECT_TRUE(button->isEnabled()) << list.button;
        // A button without the property yields an empty string here, so a missing category fails
        // just as a wrong one does.
        EXPECT_EQ(button->property("category").toString(), category) << list.button;
        EXPECT_TRUE(button->toolTip().isEmpty()) << list.button;
    }
}

TEST_F(HistoryBehaviourTest, DiagnosisBoxesOfferEveryDiagnosisOnRecordOnce)
{
    execute(QStringLiteral("INSERT INTO dx (nombre) VALUES ('Asma'), (''), ('Gastritis')"));
    // Diagnoses are spread over several note columns and repeated on purpose. Asma stands in dx
    // and in two notes, and must still give one row; the NULL and empty columns must collapse into
    // the single empty row.
    execute(QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha, ne_dx_uno, ne_dx_dos, ne_dx_tres) "
                           "VALUES (1, 1, 7, '2026-03-01 10:00:00', 'Asma', 'Migraña', ''), "
                           "(2, 2, 7, '2026-03-02 10:00:00', 'Bronquitis', NULL, NULL), (3, 3, 7, '2026-03-03 10:00:00', 'Asma', '', 'Zóster')"));
    // Another patient's history columns count as well. "migraña " differs from "Migraña" by case
    // and by a trailing blank, so it has to stay a row of its own.
    execute(QStringLiteral("INSERT INTO paciente (paciente_ID, paciente_apellidos, hc_dx_cuatro, hc_dx_uno) "
                           "VALUES (8, 'Sol', 'Migraña', 'migraña ')"));
    // Only the exact category "dx" contributes: Otitis is expected below, Rinitis under "dxs" is
    // not.
    execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('dx', 'Otitis'), ('dx', ''), ('dxs', 'Rinitis')"));
    openHistory(1);
    type(QStringLiteral("hc_dx2"), QStringLiteral("Typed, not saved"));

    // Listed in the order sort() produces. It compares character codes, so the empty text comes
    // first and "Zóster" with its capital Z precedes "migraña " with its small m. The text typed
    // into hc_dx2 is absent because it has not been saved.
    const QStringList expected = {QString(), QStringLiteral("Asma"), QStringLiteral("Bronquitis"), QStringLiteral("Gastritis"),
                                  QStringLiteral("Migraña"), QStringLiteral("Otitis"), QStringLiteral("Zóster"),
                                  QStringLiteral("migraña ")};
    for (const char* name : {"hc_dx1", "hc_dx2", "hc_dx5"}) {
        pointerEnters(box(name));
        QStringList offered = rows(box(name));
        offered.sort();
        EXPECT_EQ(offered, expected) << name;
    }
    EXPECT_EQ(box("hc_dx2")->currentText(), QStringLiteral("Typed, not saved"));

    page().PacientesGuardarHC(); // saved once, offered everywhere from the next entry on
    pointerEnters(box("hc_dx4"));
    EXPECT_TRUE(rows(box("hc_dx4")).contains(QStringLiteral("Typed, not saved")));
    EXPECT_TRUE(find<IconButton>(QStringLiteral("CanvasNEDX1"))->isEnabled());
}

TEST_F(HistoryBehaviourTest, ADiagnosisWrittenAMomentBeforeShowsWhenTheListOpens)
{
    openHistory(1);
    QComboBox* diagnoses = box("hc_dx3");
    // This first entry gives the box a set of rows it might reuse. The note written next must
    // replace them on the second entry, even though the same box was read a moment ago.
    pointerEnters(diagnoses);
    EXPECT_FALSE(rows(diagnoses).contains(QStringLiteral("Otitis media")));

    // The note belongs to patient 9 while patient 7 is displayed, so the offer is not limited to
    // the open record.
    execute(QStringLiteral("INSERT INTO ne (ne_ID, ne_IDn, paciente_ID, ne_fecha, ne_dx_cuatro) "
                           "VALUES (5, 1, 9, '2026-03-01', 'Otitis media')"));
    pointerEnters(diagnoses);
    // Follows a mouse user's order, entering first and opening second. The rows read on entry must
    // still be there once the popup is up.
    diagnoses->showPopup();
    EXPECT_TRUE(diagnoses->view()->isVisible());
    EXPECT_TRUE(rows(diagnoses).contains(QStringLiteral("Otitis media")));
    diagnoses->hidePopup();

    // A note saved without a diagnosis leaves the rows as they were read.
    execute(QStringLiteral("UPDATE ne SET ne_motivo = 'Control' WHERE ne_ID = 5"));
    pointerEnters(diagnoses);
    EXPECT_TRUE(rows(diagnoses).contains(QStringLiteral("Otitis media")));
    // Otitis media stood on this one note only, so changing the column must both remove the old
    // text and bring in the new one at the next entry.
    execute(QStringLiteral("UPDATE ne SET ne_dx_cuatro = 'Otitis externa' WHERE ne_ID = 5"));
    pointerEnters(diagnoses);
    EXPECT_FALSE(rows(diagnoses).contains(QStringLiteral("Otitis media")));
    EXPECT_TRUE(rows(diagnoses).contains(QStringLiteral("Otitis externa")));
}

TEST_F(HistoryBehaviourTest, HabitAnswersSteerTheirSpecifyField)
{
    openHistory(1);
    // Each row names the selector, the field that receives the chosen answer and the free-text
    // field for details.
    const char* habits[][3] = {
        {"SegmentedControlAlcoholismo", "hc_alco_tx", "hc_alco_esp"},
        {"SegmentedControlTabaquismo", "hc_taba_tx", "hc_taba_esp"},
        {"SegmentedControlDrogas", "hc_drogas_tx", "hc_drogas_esp"},
        {"SegmentedControlAF", "hc_act_tx", "hc_act_esp"},
        {"SegmentedControlCannabis", "hc_cannabis_tx", "hc_cannabis_esp"},
        {"SegmentedControlCocaina", "hc_cocaina_tx", "hc_cocaina_esp"},
        {"SegmentedControlEstimulantes", "hc_estimulantes_tx", "hc_estimulantes_esp"},
        {"SegmentedControlAlucinantes", "hc_alucinantes_tx", "hc_alucinantes_esp"},
        {"SegmentedControlInhalantes", "hc_inhalantes_tx", "hc_inhalantes_esp"},
        {"SegmentedControlBenzodiacepinas", "hc_benzodiacepinas_tx", "hc_benzodiacepinas_esp"},
    };
    for (const auto& habit : habits) {
        const QString value = QLatin1String(habit[1]);
        auto* detail = find<QLineEdit>(QLatin1String(habit[2]));
        // Text is put in before the first click so that "Si" has something it could wrongly clear.
        detail->setText(QStringLiteral("a diario"));
        click(habit[0], 0); // "Si": prompts, keeps the text
        EXPECT_EQ(shown(value), QStringLiteral("Si")) << habit[0];
        EXPECT_EQ(detail->text(), QStringLiteral("a diario")) << habit[0];
        EXPECT_EQ(detail->placeholderText(), QStringLiteral("Frecuencia")) << habit[0];
        click(habit[0], 1); // "No": empties it, the prompt stays
        EXPECT_EQ(shown(value), QStringLiteral("No")) << habit[0];
        EXPECT_EQ(detail->text(), QString()) << habit[0];
        EXPECT_EQ(detail->placeholderText(), QStringLiteral("Frecuencia")) << habit[0];
        // "No" has just emptied the field, so it needs new text to show that "Ocasional" does not
        // touch it.
        detail->setText(QStringLiteral("fines de semana"));
        click(habit[0], 2); // "Ocasional": leaves it alone
        EXPECT_EQ(shown(value), QStringLiteral("Ocasional")) << habit[0];
        EXPECT_EQ(detail->text(), QStringLiteral("fines de semana")) << habit[0];
    }
}

TEST_F(HistoryBehaviourTest, TheFirstStageIsTitledWithTheMasculineSignButStoresTheFeminine)
{
    openHistory(1);
    auto* stage = find<SegmentedControl>(QStringLiteral("SegmentedControlEtapa"));
    EXPECT_EQ(stage->caption(0), QStringLiteral("1º"));
    click("SegmentedControlEtapa", 0);
    // The caption carries the sign º and the stored value ª. Saving the caption instead of the
    // value would write a text that the display below does not match to the first segment.
    EXPECT_EQ(shown(QStringLiteral("hc_inf_etapa")), QStringLiteral("1ª"));
    page().PacientesGuardarHC();
    EXPECT_EQ(scalar(QStringLiteral("SELECT hc_infertilidadetapa AS value FROM paciente WHERE paciente_ID=7")), QStringLiteral("1ª"));

    // The empty value comes last on purpose: the round before it leaves segment 0 chosen, so -1
    // shows that an empty answer clears a selection and not merely that none was made.
    const struct {
        const char* stored;
        int segment;
    } shownAs[] = {{"2ª", 1}, {"1ª", 0}, {"", -1}};
    for (const auto& item : shownAs) {
        // The literals hold a non-ASCII sign, so they are decoded as UTF-8; Latin-1 decoding would
        // turn ª into two characters and no segment would match.
        execute(QStringLiteral("UPDATE paciente SET hc_infertilidadetapa=? WHERE paciente_ID=7"), {QString::fromUtf8(item.stored)});
        openHistory(1);
        EXPECT_EQ(stage->selectedIndex(), item.segment) << item.stored;
    }
}

TEST_F(HistoryBehaviourTest, TheOtherDrugsSwitchTogglesThePageAndItsCaption)
{
    openHistory(5);
    auto* button = find<QPushButton>(QStringLiteral("PushButtonMostrarDrogas"));
    auto* pages = find<QStackedWidget>(QStringLiteral("PagePanelAP2"));
    // isHidden reports whether the button itself was hidden, regardless of whether its parents are
    // on screen, so the check does not depend on the page being visible.
    ASSERT_FALSE(button->isHidden()); // offered to psychology
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), 1);
    // The caption names what the next click will do: it reads "Ocultar" while the extra page is
    // open and returns to "Mostrar" once it is closed.
    EXPECT_EQ(button->text(), QStringLiteral("Ocultar otras drogas"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(button->text(), QStringLiteral("Mostrar otras drogas"));
}

TEST_F(HistoryBehaviourTest, AChipDropInsertsItsCaptionAndOneBlankWhereItLands)
{
    openHistory(1);
    // The blanks inside the captions are significant, because a drop inserts the caption
    // unchanged, double space included.
    const struct {
        const char* chip;
        const char* caption;
    } chips[] = {{"Label77", "Padre  (    )"}, {"Label97", "Hijos (    )"}, {"Label106", "Negados"},
                 {"Label111", "Padre  (    )"}, {"Label119", "Alergias"},   {"Label107", "Negados"},
                 {"Label110", "Negados"}};
    for (const auto& item : chips)
        EXPECT_EQ(find<DragChip>(QLatin1String(item.chip))->text(), QString::fromUtf8(item.caption)) << item.chip;
    EXPECT_EQ(page().findChildren<DragChip*>().size(), 25);

    // Dropped at the start of the family history, before what was typed.
    QPlainTextEdit* family = nullptr; // element 0: the general family history
    // Several editors share the name hc_ahf and differ only in their "index" property, so a lookup
    // by name alone could return the wrong one.
    for (auto* area : page().findChildren<QPlainTextEdit*>(QStringLiteral("hc_ahf"))) {
        if (area->property("index").toInt() == 0)
            family = area;
    }
    ASSERT_TRUE(family);
    family->setPlainText(QStringLiteral("Asma"));
    // The drop point is calculated from the editor's geometry, so its page is made current first.
    find<QStackedWidget>(QStringLiteral("PagePanelHC"))->setCurrentIndex(0);
    QWidget* target = family->viewport();
    // A new cursor stands at position 0, so its rectangle marks the spot before the A of "Asma".
    const QPoint start = family->cursorRect(QTextCursor(family->document())).center();
    // Drag events only borrow the mime data. The pointer keeps it alive through all three events
    // and frees it afterwards.
    std::unique_ptr<QMimeData> data(DragChip::dragData(find<DragChip>(QStringLiteral("Label77"))->text()));
    // Enter, move and drop go to the viewport in the order of a real drag, since a scrolling
    // editor receives its pointer events there.
    QDragEnterEvent enter(start, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(start, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(start), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // The caption "Padre  (    )", one added blank and then the old text "Asma". Without the blank
    // the caption would run into the next word.
    EXPECT_EQ(family->toPlainText(), QStringLiteral("Padre  (    ) Asma"));

    page().PacientesGuardarHC();
    EXPECT_EQ(scalar(QStringLiteral("SELECT hf_familiares AS value FROM paciente WHERE paciente_ID=7")), QStringLiteral("Padre  (    ) Asma"));
}

TEST_F(HistoryBehaviourTest, TheDiseaseListShowsTheExactValueListOnlyWhenRefreshed)
{
    auto* diseases = find<DiseaseList>(QStringLiteral("ListboxAHF"));
    EXPECT_EQ(diseases->rowCount(), 0); // a new practice has no diseases of its own
    // With nothing selected the disease text is empty, and what remains is the one blank that
    // dragData appends.
    EXPECT_EQ(DragChip::dragData(diseases->selectedDisease())->text(), QStringLiteral(" "));

    // Of the four rows only 9041 and 9042 have the exact category. They share a name on purpose,
    // because this list keeps duplicates where the pick lists merge them.
    execute(QStringLiteral("INSERT INTO menu_valores (id, categoria, nombre) VALUES (9041, 'ahf', 'Lupus'), "
                           "(9042, 'ahf', 'Lupus'), (9043, 'ahfx', 'Gota'), (9044, 'AHF', 'Asma')"));
    EXPECT_EQ(diseases->rowCount(), 0);
    QTest::mouseClick(find<QLabel>(QStringLiteral("LabelOtros2")), Qt::LeftButton);
    ASSERT_EQ(diseases->rowCount(), 2);
    EXPECT_EQ(diseases->cellText(0, 0), QStringLiteral("Lupus"));
    // The row tag carries the id from menu_valores, the only thing that tells the two Lupus rows
    // apart.
    EXPECT_EQ(diseases->rowTag(1).toLongLong(), 9042);
    diseases->selectRow(1);
    EXPECT_EQ(diseases->selectedDisease(), QStringLiteral("Lupus"));

    // Choosing another patient leaves the list alone.
    execute(QStringLiteral("DELETE FROM menu_valores WHERE categoria='ahf'"));
    openHistory(1);
    EXPECT_EQ(diseases->rowCount(), 2);
    EXPECT_TRUE(find<IconButton>(QStringLiteral("CanvasReferencia1"))->isEnabled());
}

TEST_F(HistoryBehaviourTest, ADiseaseDragCarriesTheRowUnderThePointer)
{
    execute(QStringLiteral("INSERT INTO menu_valores (categoria, nombre) VALUES ('ahf', 'Lupus'), ('ahf', 'Asma')"));
    auto* diseases = find<DiseaseList>(QStringLiteral("ListboxAHF"));
    QTest::mouseClick(find<QLabel>(QStringLiteral("LabelOtros2")), Qt::LeftButton);
    ASSERT_EQ(diseases->rowCount(), 2);
    // Selecting the first row beforehand separates the two candidates: a drag that took the
    // current selection would carry Lupus instead of Asma.
    diseases->selectRow(0);

    // Pressed on the second row while the first is selected, then dragged away.
    auto* view = diseases->findChild<QAbstractItemView*>();
    QWidget* rows = view->viewport();
    const QPoint start = view->visualRect(view->model()->index(1, 0)).center();
    // Three times the drag threshold, so the move counts as a drag and not as an unsteady click.
    const QPoint away = start + QPoint(0, 3 * QApplication::startDragDistance());
    QMouseEvent press(QEvent::MouseButtonPress, start, rows->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rows, &press);
    // A move has no button of its own but must report the left one as held, otherwise it is plain
    // hovering and starts no drag.
    QMouseEvent move(QEvent::MouseMove, away, rows->mapToGlobal(away), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rows, &move);

    // A QDrag is a child of its source widget, so the drag that was started can be found below the
    // list and its data inspected.
    const QList<QDrag*> drags = diseases->findChildren<QDrag*>();
    ASSERT_EQ(drags.size(), 1);
    EXPECT_EQ(drags.first()->mimeData()->text(), QStringLiteral("Asma ")); // as a chip carries it
    EXPECT_EQ(diseases->selectedRow(), 1);
    EXPECT_EQ(diseases->selectedDisease(), QStringLiteral("Asma"));
}

TEST_F(HistoryBehaviourTest, SectionsStudiesAndDatingFieldsBehaveAsOffered)
{
    openHistory(4);
    auto* pages = find<QStackedWidget>(QStringLiteral("PagePanelHC"));
    SegmentedControl* general = nullptr;
    // Several section bars share this object name; the "index" property picks the general one.
    for (auto* bar : page().findChildren<SegmentedControl*>(QStringLiteral("SegmentedControl1"))) {
        if (bar->property("index").toInt() == 2)
            general = bar;
    }
    ASSERT_TRUE(general);
    // Segment and page numbers part here: segment 3 opens page 4.
    QTest::mouseClick(general->segment(3), Qt::LeftButton); // "IAS / PA" skips the obstetric page
    EXPECT_EQ(pages->currentIndex(), 4);

    for (const char* name : {"PushButton1", "PushButton2"})
        EXPECT_TRUE(find<QPushButton>(QLatin1String(name))->isEnabled()) << name;
    for (const char* name : {"hc_trimestre", "hc_gestacion", "hc_edadestimada"})
        EXPECT_TRUE(find<QLineEdit>(QLatin1String(name))->isReadOnly()) << name;

    // Typing a new last period does not date the pregnancy again.
    execute(QStringLiteral("UPDATE paciente SET hc_trimestre='2' WHERE paciente_ID=7"));
    openHistory(1);
    type(QStringLiteral("hc_fur"), QStringLiteral("01/01/2026"));
    EXPECT_EQ(shown(QStringLiteral("hc_trimestre")), QStringLiteral("2"));

    // Only a press is sent, without a release, so the button must save on the press itself.
    QTest::mousePress(find<IconButton>(QStringLiteral("Canvas93")), Qt::LeftButton);
    EXPECT_EQ(scalar(QStringLiteral("SELECT hc_fur AS value FROM paciente WHERE paciente_ID=7")), QStringLiteral("01/01/2026"));
}

TEST_F(HistoryBehaviourTest, CaptionsUseTheCaptionFaceAndFieldsKeepTheirs)
{
    const QFont caption = find<QLabel>(QStringLiteral("Label77"))->font();
    // Only the start of the family name is compared, so a suffix after it does not fail the test.
    EXPECT_TRUE(caption.family().startsWith(QStringLiteral("Yanone Kaffeesatz"))) << caption.family().toStdString();
    // QFont returns -1 here when the size was set in points, so this also requires a size given in
    // pixels.
    EXPECT_EQ(caption.pixelSize(), 18);
    // Also on the pages a gynaecology practice never shows; only "IVSA:" explains itself.
    // The custom record sets its own faces (its menu titles are "Poiret One").
    const QWidget* customRecord = find<QWidget>(QStringLiteral("Main1"));
    // findChildren also reaches labels on pages of the stack that are not current, so one pass
    // covers them all.
    for (auto* label : find<QStackedWidget>(QStringLiteral("PagePanelHC"))->findChildren<QLabel*>()) {
        if (customRecord->isAncestorOf(label))
            continue;
        EXPECT_EQ(label->font(), caption) << label->text().toStdString();
        EXPECT_EQ(label->toolTip(), label->text() == QStringLiteral("IVSA:") ? QStringLiteral("Inicio de vida sexual:") : QString())
            << label->text().toStdString();
    }
    // Guards against the caption font being set on a common parent, from which the input fields
    // would inherit it.
    EXPECT_NE(find<QLineEdit>(QStringLiteral("hc_peso"))->font(), caption);
}

TEST_F(HistoryBehaviourTest, QuittingStoresWhatWasTypedBeforeTheDatabaseCloses)
{
    openHistory(1);
    type(QStringLiteral("hc_residencia"), QStringLiteral("Typed, then quit"));
    QAction* quit = panel().findChild<QAction*>(QStringLiteral("Salir"));
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->shortcut(), QKeySequence(QKeySequence::Quit));

    quit->trigger();
    EXPECT_FALSE(database().IsOpen());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'\n').toStdString();
    // The connection is closed by now, so the text can only be in the row if the save ran before
    // the close; the reverse order would lose it.
    const QMap<QString, QVariant> stored = storedRow();
    EXPECT_EQ(stored.value(QStringLiteral("hc_residencia")).toString(), QStringLiteral("Typed, then quit"));
}
