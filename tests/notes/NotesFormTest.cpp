/*
 * Drives the notes page through its controls, found by object name, and compares what they show
 * with what the database holds. The usual path is to store rows with storeNote, load the page with
 * openNotes for a given specialty, act on the controls, and read them back with shown or the row
 * with storedNote. Showing and storing are kept apart: choosing a template or typing changes the
 * controls, and the row changes only on an explicit save. Other tests cover the selectors of each
 * specialty, the computed body measures, rows with unusable dates or files, and the date picker.
 */
#include "EncodedPicture.h"
#include "NotesTest.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "history/AttachmentSlots.h"
#include "dialogs/RecordDatePicker.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TemplatePicker.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QDateTimeEdit>
#include <QStackedWidget>
#include <QTest>

// Choosing a template replaces the indications, every time it is chosen; a template deleted
// since the list was filled changes nothing.
TEST_F(NotesTest, ChoosingATemplateCopiesItsText)
{
    // Both templates share the code IVU, so the code cannot tell them apart. Row 1 of the picker
    // must lead to pl_ID 9 and its text "Reposo".
    execute(QStringLiteral("INSERT INTO plantillas (pl_ID, pl_codigo, pl_nombre, pl_contendio) VALUES "
                           "(4, 'IVU', 'Infección urinaria', 'Beber agua'), (9, 'IVU', 'Otra', 'Reposo')"));
    storeNote(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    openNotes(1);
    auto* picker = find<TemplatePicker>(QStringLiteral("PopupMenuPl1"));
    // The list is filled while both templates exist, so after the DELETE below row 0 still stands
    // for one that is gone.
    picker->refill();
    ASSERT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->currentIndex(), -1);
    type(QStringLiteral("ne_nota_indicaciones"), QStringLiteral("escrito"));
    picker->setCurrentIndex(1);
    EXPECT_EQ(shown(QStringLiteral("ne_nota_indicaciones")), QStringLiteral("Reposo"));
    EXPECT_EQ(shown(QStringLiteral("TextFieldPl2")), QStringLiteral("9"));
    type(QStringLiteral("ne_nota_indicaciones"), QStringLiteral("otra vez"));
    // Setting index 1 again would be no change of index, so the signal that a user's choice sends
    // is emitted by hand.
    emit picker->activated(1); // the same row chosen again
    EXPECT_EQ(shown(QStringLiteral("ne_nota_indicaciones")), QStringLiteral("Reposo"));

    execute(QStringLiteral("DELETE FROM plantillas WHERE pl_ID=4"));
    type(QStringLiteral("ne_nota_indicaciones"), QStringLiteral("se queda"));
    picker->setCurrentIndex(0);
    EXPECT_EQ(shown(QStringLiteral("ne_nota_indicaciones")), QStringLiteral("se queda"));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
    // Nothing is saved by a choice.
    EXPECT_TRUE(storedNote(1)[QStringLiteral("ne_nota_indicaciones")].isNull());
}

// Which selector, sections and launchers each specialty shows, and where its selectors lead.
TEST_F(NotesTest, TabsPerSpecialty)
{
    // The last field is the page PagePanelNE opens on: 4 for specialty 3, which uses its own
    // selector, and 0 for the others.
    const struct {
        int specialty;
        bool general;
        bool paediatric;
        bool exploration;
        bool pregnancy;
        int page;
    } cases[] = {
        {1, true, false, false, true, 0},  {3, false, true, false, false, 4}, {2, true, false, true, false, 0},
        {4, true, false, false, false, 0}, {5, true, false, false, false, 0}, {6, true, false, false, false, 0},
    };
    storeNote(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    // Looked up once and used after every openNotes, so changing the specialty must keep this same
    // widget.
    auto* pages = find<QStackedWidget>(QStringLiteral("PagePanelNE"));
    for (const auto& c : cases) {
        openNotes(c.specialty);
        const int s = c.specialty;
        EXPECT_EQ(find<QWidget>(QStringLiteral("SegmentedControlNE"))->isVisible(), c.general) << s;
        EXPECT_EQ(find<QWidget>(QStringLiteral("SegmentedControlNE1"))->isVisible(), c.paediatric) << s;
        // isHidden() reads the control's own state. isVisible() would also be false for a control
        // that merely sits on a page not currently shown.
        EXPECT_EQ(find<QWidget>(QStringLiteral("SegmentedControlNEEXP"))->isHidden(), !c.exploration) << s;
        EXPECT_EQ(find<QWidget>(QStringLiteral("GroupBoxEmbarazo"))->isHidden(), !c.pregnancy) << s;
        EXPECT_EQ(find<QWidget>(QStringLiteral("CanvasPlanificacion4"))->isHidden(), !c.pregnancy) << s;
        EXPECT_EQ(pages->currentIndex(), c.page) << s;
        EXPECT_EQ(find<QStackedWidget>(QStringLiteral("PagePanelEspecialidadNE"))->currentIndex(), 0) << s;
    }
    // Under paediatrics the second segment leads to the antecedents, whose chart button shows
    // the chart page.
    QTest::mouseClick(find<SegmentedControl>(QStringLiteral("SegmentedControlNE1"))->segment(1), Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), 5);
    QTest::mouseClick(find<QWidget>(QStringLiteral("Canvas19")), Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), 6);

    // Opening the notes sets the inner panel to 0, as the loop checked. Its 2 at the end therefore
    // comes from the clicks, and going on to another general segment does not reset it.
    openNotes(2);
    auto* general = find<SegmentedControl>(QStringLiteral("SegmentedControlNE"));
    QTest::mouseClick(general->segment(1), Qt::LeftButton);
    QTest::mouseClick(find<SegmentedControl>(QStringLiteral("SegmentedControlNEEXP"))->segment(2), Qt::LeftButton);
    QTest::mouseClick(general->segment(2), Qt::LeftButton);
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_EQ(find<QStackedWidget>(QStringLiteral("PagePanelEspecialidadNE"))->currentIndex(), 2);
}

// The index is weight over height in metres squared: 70 / 1.70² = 24.22 and 62 / 1.63² = 23.34, so
// 170 is read as centimetres and 1.63 as metres. The ratio is waist over hip, 85 / 100 = 0.85. A
// zero divisor leaves the result empty, while a zero waist over 100 gives 0.
TEST_F(NotesTest, BodyMeasuresFollowWhatIsTyped)
{
    storeNote(1, 1, QStringLiteral("2026-03-15 10:00:00"));
    openNotes(1);
    const struct {
        const char* weight;
        const char* height;
        const char* index;
        const char* waist;
        const char* hip;
        const char* ratio;
    } cases[] = {
        {"70", "170", "24.22", "110", "100", "1.1"},
        {"70 kg", "170 cm", "24.22", "85", "100", "0.85"},
        {"62", "1.63", "23.34", "85", "100", "0.85"}, // a height in metres, shown as typed
        {"70", "1,70", "24.22", "90", "abc", ""}, // a decimal comma is a decimal point; letters read 0
        {"70", "0", "", "0", "100", "0"},
    };
    for (const auto& c : cases) {
        // Weight 70 and waist 85 each recur in consecutive cases. Emptying the fields first makes
        // every entry a real change, typed after the height or hip it is combined with.
        type(QStringLiteral("ne_peso"), QString());
        type(QStringLiteral("ne_cintura"), QString());
        type(QStringLiteral("ne_talla"), QLatin1String(c.height));
        type(QStringLiteral("ne_peso"), QLatin1String(c.weight));
        type(QStringLiteral("ne_cadera"), QLatin1String(c.hip));
        type(QStringLiteral("ne_cintura"), QLatin1String(c.waist));
        EXPECT_EQ(shown(QStringLiteral("ne_imc")), QLatin1String(c.index)) << c.weight << " / " << c.height;
        EXPECT_EQ(shown(QStringLiteral("ne_icc")), QLatin1String(c.ratio)) << c.waist << " / " << c.hip;
        EXPECT_EQ(shown(QStringLiteral("ne_talla")), QLatin1String(c.height));
    }

    // The height in metres is stored as typed, beside the index it gave.
    type(QStringLiteral("ne_talla"), QStringLiteral("1.63"));
    type(QStringLiteral("ne_peso"), QStringLiteral("62"));
    // This press is what saves the note; the row read next holds the typed height and the computed
    // index.
    QTest::mousePress(find<QWidget>(QStringLiteral("Canvas77")), Qt::LeftButton);
    const QMap<QString, QVariant> stored = storedNote(1);
    EXPECT_EQ(stored.value(QStringLiteral("ne_talla")).toString(), QStringLiteral("1.63"));
    EXPECT_EQ(stored.value(QStringLiteral("ne_imc")).toString(), QStringLiteral("23.34"));
}

// Rows the program never wrote itself: no date, a date that is none, files that are no pictures.
TEST_F(NotesTest, UnusualRowsShowWithoutInventingAnything)
{
    // The literal in doc3 is split because a hex escape takes every hex digit that follows, so
    // "\x02" would otherwise swallow the "ba" of "basura". The length 8 is the two bytes plus six
    // letters.
    storeNote(1, 1, QString(), {{QStringLiteral("doc1"), encodedPicture(300, 200, "JPEG")}, {QStringLiteral("doc2"), QByteArray("%PDF-1.4 ...")},
                                {QStringLiteral("doc3"), QByteArray("\x01\x02" "basura", 8)}});
    storeNote(2, 2, QStringLiteral("mañana"));
    // Has the form of a date, but 30 February does not exist.
    storeNote(3, 3, QStringLiteral("2024-02-30"));
    openNotes(1);
    // This is the order a descending sort of the stored text gives: the word first, then the
    // digits, and the missing date last.
    EXPECT_EQ(listedKeys(), (QList<qint64>{2, 3, 1}));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list().cellText(row, 2), QString()) << row;

    // Row 2 holds key 1, the note with the attachments and no date.
    list().selectRow(2);
    EXPECT_EQ(shown(QStringLiteral("ne_id")), QStringLiteral("1"));
    EXPECT_EQ(Variables::ne_creacion, QString());
    // A missing date stays missing: the text is empty and the time invalid, with no current date
    // put in its place.
    EXPECT_FALSE(panel().state().strCreacion1.isValid());
    auto* slot1 = find<AttachmentCanvas>(QStringLiteral("ne_doc_1"));
    EXPECT_FALSE(slot1->showsEmptySlot());
    // The point lies inside the 150 by 100 picture. JPEG is lossy, so the colours are compared
    // against limits instead of exact values.
    const QColor centre = slot1->backdrop().toImage().pixelColor(75, 75);
    EXPECT_LT(centre.red(), 30);
    EXPECT_GT(centre.blue(), 100); // the picture's dark cyan
    EXPECT_EQ(slot1->backdrop().size(), QSize(150, 100)); // the picture's 3 : 2
    // Slots 2 and 3 have bytes that cannot be read as a picture, and 4 and 5 were given none; both
    // kinds must look empty.
    for (const char* name : {"ne_doc_2", "ne_doc_3", "ne_doc_4", "ne_doc_5"})
        EXPECT_TRUE(find<AttachmentCanvas>(QLatin1String(name))->showsEmptySlot()) << name;

    // Searching leaves the slots without any picture, whatever the dialog answers.
    page().searchWith({});
    EXPECT_TRUE(slot1->backdrop().isNull());
    EXPECT_EQ(listedKeys(), (QList<qint64>{2, 3, 1}));
}

TEST_F(NotesTest, TheDatePickerShowsTheNoteAndOnlyTheUserChangesTheDate)
{
    storeNote(1, 1, QStringLiteral("2024-03-05 17:45:10"));
    openNotes(1);
    auto* picker = find<RecordDatePicker>(QStringLiteral("CocoaControlNotas"));
    EXPECT_EQ(picker->dateTime().date(), QDate(2024, 3, 5));
    // The global keeps the date alone, while strCreacion1 keeps the time of day as well.
    EXPECT_EQ(Variables::ne_creacion, QStringLiteral("2024-03-05"));
    EXPECT_EQ(panel().state().strCreacion1, QDateTime(QDate(2024, 3, 5), QTime(17, 45, 10)));
    picker->editor()->setDate(QDate(2024, 3, 9));
    EXPECT_EQ(Variables::ne_creacion, QStringLiteral("2024-03-09"));
    page().NotasGuardar();
    // The picked 9 March reaches the global but not the row: saving leaves the stored date and
    // time as they were.
    EXPECT_EQ(storedNote(1)[QStringLiteral("ne_fecha")].toString(), QStringLiteral("2024-03-05 17:45:10"));
}

// A stored text longer than its one-line field shows how it starts, not how it ends.
TEST_F(NotesTest, AFilledFieldShowsTheBeginningOfItsText)
{
    // 26 characters six times over, 156 in all, meant to be wider than the field.
    const QString reason = QStringLiteral("Seguimiento de tratamiento").repeated(6);
    // The later date puts this note in row 0 and the short "Control" in row 1, which is the order
    // the loop below relies on.
    storeNote(1, 1, QStringLiteral("2026-01-05"), {{QStringLiteral("ne_motivo"), reason}});
    storeNote(2, 2, QStringLiteral("2026-01-04"), {{QStringLiteral("ne_motivo"), QStringLiteral("Control")}});
    openNotes(1);
    // lineEdit() is null for a combo box that is not editable, hence the assertion before it is
    // used.
    QLineEdit* field = find<QComboBox>(QStringLiteral("ne_motivo"))->lineEdit();
    ASSERT_NE(field, nullptr);
    // Shown by choosing the note, and again after another note was shown in between.
    for (int row : {0, 1, 0}) {
        list().selectRow(row);
        SCOPED_TRACE(row);
        field->grab(); // laid out and scrolled as on screen
        EXPECT_EQ(field->cursorPosition(), 0);
        // The cursor is drawn within 8 pixels of the left edge, where the text begins; behind the
        // last character it would be far to the right.
        EXPECT_LT(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), field->contentsRect().left() + 8);
    }
    EXPECT_EQ(field->text(), reason);
}
