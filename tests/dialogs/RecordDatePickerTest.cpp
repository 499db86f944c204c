/*
 * Checks the pickers made by the RecordDatePicker factories. Each is tied to one global string,
 * which is written when the user steps the date and left alone when showDateTime() sets it from
 * code; key presses stand in for the user. setActive() is checked to switch visibility and
 * enabling together.
 */
#include "SolstraTest.h"

#include "app/Variables.h"
#include "dialogs/RecordDatePicker.h"

#include <QDateTimeEdit>
#include <QTest>

namespace {

using RecordDatePickerTest = SolstraTest;

TEST_F(RecordDatePickerTest, OnlyTheUsersChangesWriteTheGlobalInItsForm)
{
    QWidget page;
    const struct {
        RecordDatePicker* (*make)(QWidget*);
        const char* host;
        const char* picker;
        QString* global;
        // Only the first picker writes the time as well; the others write the date alone, year
        // first.
        const char* written;
    } pickers[] = {
        {&RecordDatePicker::creacion, "CocoaControlCreacion", "MyNSDatePickerCreacion", &Variables::pcreacion, "2024-03-06 09:30:00"},
        {&RecordDatePicker::notas, "CocoaControlNotas", "MyNSDatePickerNotas", &Variables::ne_creacion, "2024-03-06"},
        {&RecordDatePicker::recetas, "CocoaControlRecetas", "MyNSDatePickerRecetas", &Variables::re_creacion, "2024-03-06"},
        {&RecordDatePicker::imagenes, "CocoaControlImagenes", "MyNSDatePickerImagenes", &Variables::img_creacion, "2024-03-06"},
        {&RecordDatePicker::documentos, "CocoaControlDocumentos", "MyNSDatePickerDocumentos", &Variables::doc_creacion, "2024-03-06"},
        {&RecordDatePicker::galeria, "CocoaControlGaleria", "MyNSDatePickerGaleria", &Variables::fecha_foto, "2024-03-06"},
        {&RecordDatePicker::buscar, "CocoaControlBuscar", "MyNSDatePickerBuscar", &Variables::vBuscar, "2024-03-06"},
    };
    for (const auto& kind : pickers) {
        RecordDatePicker* picker = kind.make(&page);
        EXPECT_EQ(picker->objectName(), QLatin1String(kind.host));
        QDateTimeEdit* stepper = picker->editor();
        EXPECT_EQ(stepper->objectName(), QLatin1String(kind.picker));

        // The global has to be empty beforehand, or the next check could not show that setting a
        // date from code writes nothing.
        picker->showDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
        EXPECT_TRUE(kind.global->isEmpty()) << kind.picker;

        // The day section is first: one step up.
        stepper->setFocus();
        // The Up key steps the selected section, so selecting the day turns 5 March into 6 March
        // and leaves the time at 09:30.
        stepper->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClick(stepper, Qt::Key_Up);
        EXPECT_EQ(*kind.global, QLatin1String(kind.written)) << kind.picker;
    }
}

TEST_F(RecordDatePickerTest, ShownAndEnabledWithItsPage)
{
    QWidget page;
    RecordDatePicker* picker = RecordDatePicker::notas(&page);
    // A child widget counts as visible only while its parent is shown, so the page is shown before
    // visibility is checked.
    page.show();
    picker->setActive(false);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_FALSE(picker->isEnabled());
    picker->setActive(true);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->isEnabled());
}

} // namespace
