/*
 * Drives the print settings window through its own controls and compares what it shows with row 1
 * of the `config` table. A test usually prepares the row with setStored(), calls open(), works the
 * controls by object name, and then reads the row back through stored() or storedText(). The
 * column name ties the two sides together: the same string names the table column and the line
 * edit, text area or window property that holds it. NULL means a text was never saved, in which
 * case the window shows the default layout, while an empty text counts as saved. The window
 * pointer is shared by the fixture's helpers, so open() has to come before a helper that looks up
 * a control.
 */
#include "EncodedPicture.h"
#include "SignedInTest.h"

#include "app/Pictures.h"
#include "history/AttachmentSlots.h"
#include "history/DragChip.h"
#include "settings/ConfigurarImpresion.h"
#include "settings/DefaultPrintLayout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

namespace {

// The window properties that hold the columns no visible control edits.
const char* const PropertyColumns[] = {
    "doc_paciente_mostrar", "doc_fechahora_mostrar", "doc_pdf_utilizar", "doc_font_nombre", "doc_pdf1_nombre",
    "receta_tx_imprimir", "receta_medico_mostrar", "receta_pdf_utilizar", "receta_pdf2_nombe", "receta_font_nombre",
    "img_pdf", "img_pdf_nombre",
};
const char* const AreaColumns[] = {
    "receta_ef_personalizar", "receta_nota", "img_etiquetas", "img_etiquetas2", "doc_etiqueta",
};
const char* const PictureColumns[] = {"doc_pdf1", "receta_pdf2", "img_pdf_blob"};

// What a never-saved row prints by in `column`: its default place or tags, else nothing.
QString printedWhenNeverSaved(const QString& column)
{
    // The places are searched before the tags and the first match is returned. A column in neither
    // list falls through to QString(), which compares equal to an empty text, so callers need no
    // separate case for columns without a default.
    for (const auto defaults : {DefaultPrintLayout::values(), DefaultPrintLayout::tags()}) {
        for (const DefaultPrintLayout::Value& value : defaults) {
            if (column == QLatin1String(value.column))
                return QString::fromUtf8(value.text);
        }
    }
    return QString();
}

// Picture columns hold bytes rather than text, so the loops over the print columns skip them or
// check them separately.
bool isPicture(const QString& column)
{
    return std::any_of(std::begin(PictureColumns), std::end(PictureColumns),
        [&column](const char* picture) { return column == QLatin1String(picture); });
}

} // namespace

// Adds to the signed-in session a tracked settings window, lookups of its controls by name, and
// direct access to row 1 of `config`. The checks read the table itself, so they do not depend on
// what the window claims to have stored.
class ConfigurarImpresionTest : public SignedInTest {
protected:
    void TearDown() override
    {
        // Runs before the base fixture takes the session down, so a window that a test left open
        // goes first. If the window has already been deleted, data() is null and the delete does
        // nothing.
        delete window_.data();
        SignedInTest::TearDown();
    }

    // Whether the window has closed and is gone.
    bool closed()
    {
        // A deferred delete normally waits for the event loop, which these tests do not run here.
        // Delivering those events now lets the QPointer turn null, so a window that was merely
        // hidden is told apart from one that is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window_.isNull();
    }

    // Opens the window from the toolbar, as the user does.
    ConfigurarImpresion& open()
    {
        // Calling closed() here also clears away a window that has closed but still awaits
        // deletion. Without that the search below could find two windows. The checks are EXPECT
        // because ASSERT needs a function that returns void.
        EXPECT_TRUE(!window_ || closed()) << "the last window is still open";
        QAction* item = panel().toolbar()->findChild<QAction*>(QStringLiteral("ImpConfig"));
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        const QList<ConfigurarImpresion*> windows = panel().findChildren<ConfigurarImpresion*>();
        EXPECT_EQ(windows.size(), 1);
        // The helpers below and TearDown() work on this pointer, so each open() moves them on to
        // the new window. References to an earlier window must not be used after it.
        window_ = windows.last();
        return *window_;
    }

    // Searches the whole tree below the window, so a control is found on whichever tab it sits.
    // Needs an open window. A missing name, or one that belongs to another control type, is
    // recorded as a failure and null is returned.
    template <typename Control> Control* control(const QString& name)
    {
        auto* found = window_->findChild<Control*>(name);
        EXPECT_TRUE(found) << "no control named " << name.toStdString();
        return found;
    }
    QLineEdit* field(const QString& name) { return control<QLineEdit>(name); }
    QPlainTextEdit* area(const char* name) { return control<QPlainTextEdit>(QLatin1String(name)); }
    QCheckBox* box(const char* name) { return control<QCheckBox>(QLatin1String(name)); }
    // Sends a real mouse press and release, so the button's own click handling runs instead of a
    // slot being called directly.
    void press(const char* button) { QTest::mouseClick(control<QPushButton>(QLatin1String(button)), Qt::LeftButton); }

    // The print columns of the settings table, in the table's order.
    QStringList printColumns()
    {
        QStringList columns;
        std::optional<RecordSet> info = reader().SQLSelect(QStringLiteral("PRAGMA table_info(config)"));
        for (; info && !info->AfterLastRow(); info->MoveNext()) {
            const QString name = info->Text(QStringLiteral("name"));
            if (name.startsWith(QLatin1String("doc_")) || name.startsWith(QLatin1String("receta_"))
                || name.startsWith(QLatin1String("img_")))
                columns << name;
        }
        return columns;
    }

    // What row 1 holds in `column`: its bytes, or a null value for NULL.
    QVariant stored(const QString& column)
    {
        std::optional<RecordSet> row = reader().SQLSelect(QStringLiteral("SELECT * FROM config WHERE ID=1"));
        // The marker is a QString, while a stored value comes back as a QByteArray and NULL as an
        // invalid QVariant. A check of the type can therefore tell a missing row from both.
        if (!row || row->AfterLastRow())
            return QStringLiteral("<no row>");
        // An empty text gives a valid variant with no bytes in it, which keeps it distinct from
        // NULL. The tests on never-saved columns rest on this difference.
        return row->IsNull(column) ? QVariant() : QVariant(row->Bytes(column));
    }
    // NULL and an empty text both come out as an empty string here. Where the difference matters,
    // the tests ask stored() instead.
    QString storedText(const QString& column) { return QString::fromUtf8(stored(column).toByteArray()); }

    // The text the window holds for `column`: its field, text area or property.
    QString held(const QString& column)
    {
        // The order finds the holder without a list of which column uses what: img_foto2_left is a
        // line edit, receta_nota a text area, and doc_font_nombre has neither, so it is read as a
        // property.
        if (auto* edit = window_->findChild<QLineEdit*>(column))
            return edit->text();
        if (auto* text = window_->findChild<QPlainTextEdit*>(column))
            return text->toPlainText();
        return window_->settingProperty(column.toLatin1().constData());
    }

    void setStored(const QString& column, const QVariant& value)
    {
        // SQL cannot bind a column name, so the name is put into the statement and just the value
        // is bound. An invalid QVariant() stands for NULL, whereas QString() stands for a saved
        // empty text.
        execute(QStringLiteral("UPDATE config SET %1 = ? WHERE ID = 1").arg(column), {value});
    }

    // A QPointer turns null by itself when the window is deleted, which is what closed() reads.
    QPointer<ConfigurarImpresion> window_;
};

// A new practice's row was never saved: the form shows what its printouts use, the default
// layout and its tags, so that saving keeps printing them.
TEST_F(ConfigurarImpresionTest, ANewPracticeOpensOnImagenesWithWhatItsPrintoutsUse)
{
    ConfigurarImpresion& window = open();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Configurar"));
    EXPECT_EQ(window.size(), QSize(959, 590));
    EXPECT_EQ(window.windowModality(), Qt::WindowModal);
    // The window edits the settings row with ID 1, the same row that stored() and setStored() use.
    EXPECT_EQ(window.mCurrentID, QStringLiteral("1"));
    auto* tabs = control<QTabWidget>(QStringLiteral("TabPanel1"));
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Imágenes"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Recetas"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Documentos"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    const std::pair<const char*, const char*> buttons[] = {
        {"PushButton3", "Valores predeterminados"}, {"PushButton1", "Guardar y Salir"}, {"PushButton2", "Salir"}};
    for (const auto& [name, caption] : buttons) {
        auto* button = control<QPushButton>(QLatin1String(name));
        EXPECT_EQ(button->text(), QLatin1String(caption));
        // Neither kind of default button is allowed, so pressing Enter in a field cannot set off
        // one of these three buttons.
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << name;
    }

    const QStringList columns = printColumns();
    // The 118 columns are 3 pictures and 115 texts. Of the texts, 98 have a line edit, and the
    // other 17 are held by a text area or a property. A column added to the table makes this count
    // fail and calls for a decision on where the window holds it.
    ASSERT_EQ(columns.size(), 118);
    int fields = 0;
    for (const QString& column : columns) {
        if (isPicture(column))
            continue;
        EXPECT_EQ(held(column), printedWhenNeverSaved(column)) << column.toStdString();
        fields += window.findChild<QLineEdit*>(column) ? 1 : 0;
    }
    EXPECT_EQ(fields, 98);
    EXPECT_EQ(field(QStringLiteral("img_foto2_left"))->text(), QStringLiteral("11.5"));
    EXPECT_EQ(area("doc_etiqueta")->toPlainText(), QStringLiteral("PACIENTE FECHA TITULO MEDICO FIRMA"));
    EXPECT_EQ(area("img_etiquetas2")->toPlainText(), QString());
    // The column is NULL at this point, yet the box is ticked, because a practice that never saved
    // prints every field. The two PDF flags have no such default and open unticked.
    EXPECT_TRUE(box("CheckBoxImpTx")->isChecked());
    for (const char* name : {"CheckBoxDocumentoPDF", "CheckBoxRecetaPDF"})
        EXPECT_FALSE(box(name)->isChecked()) << name;
    EXPECT_FALSE(box("CheckBoxDocumentoPDF")->isVisible());
    EXPECT_FALSE(box("CheckBoxRecetaPDF")->isVisible());
    for (const char* name : {"Canvas_doc_pdf1", "Canvas_receta_pdf2", "Canvas_img_pdf_blob"}) {
        auto* preview = control<AttachmentCanvas>(QLatin1String(name));
        EXPECT_TRUE(preview->showsEmptySlot()) << name;
        EXPECT_FALSE(preview->isVisible()) << name;
    }
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label74"))->text(), QStringLiteral("Nombre y firma del médico"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("Fecha  y hora de creación:"));
    EXPECT_EQ(box("CheckBoxImpTx")->text(), QStringLiteral("Imprimir todos los campos"));
}

// Follows the defaults button through two sessions: the first is left with "Salir" and must change
// nothing, the second is saved and must store the defaults.
TEST_F(ConfigurarImpresionTest, DefaultsFillEveryGeometryFieldAndOnlyASaveStoresThem)
{
    // A layout of the user's own, with frames 3 to 10 placed too.
    const QStringList columns = printColumns();
    for (const QString& column : columns) {
        // Each column gets a text made from its own name, so a value that lands in the wrong field
        // shows up as a mismatch.
        if (!isPicture(column))
            setStored(column, QStringLiteral("u_") + column);
    }
    // Any text, even "u_receta_tx_imprimir", would tick the box at the load. Emptying the flag
    // makes it open unticked, so the tick seen after the defaults button comes from the button.
    setStored(QStringLiteral("receta_tx_imprimir"), QString());
    open();
    EXPECT_FALSE(box("CheckBoxImpTx")->isChecked());

    // Left, top, width, font (height for a frame); "-" where the item has no such field.
    const struct {
        const char* stem;
        const char* values[4];
    } defaults[] = {
        {"receta_paciente", {"2", "2", "-", "9.0"}},      {"receta_fechahora", {"16", "2", "-", "9.0"}},
        {"receta_dx", {"2", "2.5", "-", "9.0"}},          {"receta_ef", {"2", "3.5", "-", "9.0"}},
        {"receta_proximacita", {"2", "4.5", "-", "9.0"}}, {"receta_med", {"2", "5.5", "-", "9.0"}},
        {"receta_tx", {"2", "5.5", "17", "9.0"}},         {"receta_medico", {"-", "12", "-", "9.0"}},
        {"receta_nota", {"2", "10", "-", "9.0"}},         {"doc_paciente", {"2", "2", "-", "9"}},
        {"doc_fechahora", {"18", "2", "-", "9"}},         {"doc_tl", {"2", "3", "-", "12"}},
        {"doc_contenido", {"2", "4", "18", "9"}},         {"doc_medico", {"-", "12", "-", "9"}},
        {"img_paciente", {"2", "5", "-", "9"}},           {"img_fecha", {"5", "5", "-", "9"}},
        {"img_titulo", {"2", "5", "-", "12"}},            {"img_documento", {"2", "6", "23", "9"}},
        {"img_nombre_medico", {"2", "24", "-", "9"}},     {"img_foto1", {"2", "16", "8", "8"}},
        {"img_foto2", {"11.5", "16", "8", "8"}},
    };
    QHash<QString, QString> expected;
    // Frames 3 to 10 have no default place. The button has to empty their 8 × 4 = 32 fields, not
    // leave the user's own numbers in them.
    for (int frame = 3; frame <= 10; ++frame) {
        for (const char* edge : {"_left", "_top", "_width", "_height"})
            expected.insert(QStringLiteral("img_foto%1").arg(frame) + QLatin1String(edge), QString());
    }
    for (const auto& item : defaults) {
        const bool frame = QLatin1String(item.stem).startsWith(QLatin1String("img_foto"));
        // A picture frame has a height where a text item has a font size, so the fourth value of
        // img_foto1 goes to img_foto1_height and that of doc_tl to doc_tl_font.
        const char* const edges[] = {"_left", "_top", "_width", frame ? "_height" : "_font"};
        for (int i = 0; i < 4; ++i) {
            if (QLatin1String(item.values[i]) != QLatin1String("-"))
                expected.insert(QLatin1String(item.stem) + QLatin1String(edges[i]), QLatin1String(item.values[i]));
        }
    }
    // The 21 items above fill 66 fields and the empty frames add 32, which makes 98, the number of
    // line edits. A repeated or forgotten name in the table would make the hash smaller.
    ASSERT_EQ(expected.size(), 98);

    press("PushButton3");
    press("PushButton3"); // twice gives the same form
    for (const QString& column : columns) {
        if (isPicture(column))
            continue;
        const QString shown = held(column);
        // The 98 geometry fields take the defaults. The print-all flag is switched on, the PDF
        // flags were already turned into "Si" by the load, and what remains must still show the
        // user's own text.
        if (expected.contains(column))
            EXPECT_EQ(shown, expected.value(column)) << column.toStdString();
        else if (column == QLatin1String("receta_tx_imprimir"))
            EXPECT_EQ(shown, QStringLiteral("Si"));
        else if (column.endsWith(QLatin1String("_pdf_utilizar"))) // ticked its box at the load
            EXPECT_EQ(shown, QStringLiteral("Si")) << column.toStdString();
        else // tag texts, the note and the carried texts stay as loaded
            EXPECT_EQ(shown, QStringLiteral("u_") + column) << column.toStdString();
    }
    EXPECT_TRUE(box("CheckBoxImpTx")->isChecked());

    press("PushButton2"); // "Salir" stores nothing
    EXPECT_TRUE(closed());
    for (const QString& column : columns) {
        // The PDF flags are compared too: the window held "Si" for them, but the row must still
        // hold the "u_" text because nothing was saved. The print-all flag is skipped since it was
        // stored empty.
        if (!isPicture(column) && column != QLatin1String("receta_tx_imprimir")) {
            EXPECT_EQ(storedText(column), QStringLiteral("u_") + column) << column.toStdString();
        }
    }

    open();
    press("PushButton3");
    press("PushButton1");
    EXPECT_TRUE(closed());
    for (const auto& [column, text] : expected.asKeyValueRange()) {
        // A cleared frame field has to be stored as an empty text. The byte array type rules out
        // NULL, which would mean never saved, and also the marker for a missing row.
        EXPECT_EQ(stored(column).typeId(), QMetaType::QByteArray) << column.toStdString(); // not NULL
        EXPECT_EQ(storedText(column), text) << column.toStdString();
    }
    EXPECT_EQ(storedText(QStringLiteral("receta_tx_imprimir")), QStringLiteral("Si"));
    EXPECT_EQ(storedText(QStringLiteral("img_etiquetas")), QStringLiteral("u_img_etiquetas"));
}

// Loading and saving without an edit must give back the same characters, including those a control
// would normalise. Picture columns are compared as bytes, since a save has to leave them alone.
TEST_F(ConfigurarImpresionTest, EveryTextColumnComesBackAsItWasAndThePicturesAreNeverWritten)
{
    // A distinct text in every column, typed as users do: commas, blanks, letters, line breaks.
    const QStringList columns = printColumns();
    QHash<QString, QString> texts;
    for (int i = 0; i < columns.size(); ++i) {
        // Column 1 gets " 1,5 cm " and column 3 gets " 3,5 cm\nx ". Every third text thus carries
        // a line break, even where the column is shown in a single-line field, and the outer
        // blanks reveal any trimming.
        if (!isPicture(columns[i]))
            texts.insert(columns[i], QStringLiteral(" %1,5 cm%2 ").arg(i).arg(i % 3 ? QString() : QStringLiteral("\nx")));
    }
    // A save writes "Si" for a ticked box whatever text ticked it, so "Si" is the one non-empty
    // flag text that can come back unchanged.
    for (const char* flag : {"receta_tx_imprimir", "doc_pdf_utilizar", "receta_pdf_utilizar"})
        texts[QLatin1String(flag)] = QStringLiteral("Si");
    // Mixes three kinds of line break. A text area gives them all back as \n, so saving what the
    // area shows would alter a note nobody touched.
    texts[QStringLiteral("receta_nota")] = QStringLiteral("Línea 1\rLínea 2\nLínea 3\r\nÚltima ñ");
    texts[QStringLiteral("img_pdf")] = QStringLiteral("C:\\plantillas\\img.pdf");
    for (const auto& [column, text] : texts.asKeyValueRange())
        setStored(column, text);
    const QByteArray picture = encodedPicture(40, 30, "PNG");
    // Bytes that do not decode as a picture: the preview has to show an empty slot, and the save
    // still has to leave the column as it was.
    const QByteArray notAPicture("%PDF-1.4 no picture here");
    setStored(QStringLiteral("doc_pdf1"), picture);
    setStored(QStringLiteral("receta_pdf2"), notAPicture);

    ConfigurarImpresion& window = open();
    for (const auto& [column, text] : texts.asKeyValueRange()) {
        QString shown = text;
        // The note is the one text whose shown form differs from its stored form, because of the
        // line breaks. The check after the save expects the original breaks again.
        if (column == QLatin1String("receta_nota"))
            shown = QStringLiteral("Línea 1\nLínea 2\nLínea 3\nÚltima ñ");
        EXPECT_EQ(held(column), shown) << column.toStdString();
    }
    for (const char* name : {"CheckBoxImpTx", "CheckBoxDocumentoPDF", "CheckBoxRecetaPDF"})
        EXPECT_TRUE(box(name)->isChecked()) << name;
    auto* documentPreview = control<AttachmentCanvas>(QStringLiteral("Canvas_doc_pdf1"));
    EXPECT_FALSE(documentPreview->showsEmptySlot());
    // The width grows from 40 to 230, a factor of 5.75. The height would be 30 × 5.75 = 172.5 and
    // comes out as 172.
    EXPECT_EQ(documentPreview->backdrop().size(), QSize(230, 172)); // 40 × 30, fitted
    EXPECT_TRUE(control<AttachmentCanvas>(QStringLiteral("Canvas_receta_pdf2"))->showsEmptySlot());
    auto* imagingPreview = control<AttachmentCanvas>(QStringLiteral("Canvas_img_pdf_blob"));
    EXPECT_TRUE(imagingPreview->showsEmptySlot());
    EXPECT_EQ(imagingPreview->backdrop().size(), QSize(100, 100));

    press("PushButton1");
    EXPECT_TRUE(closed());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
    for (const auto& [column, text] : texts.asKeyValueRange())
        EXPECT_EQ(storedText(column), text) << column.toStdString();
    EXPECT_EQ(stored(QStringLiteral("doc_pdf1")).toByteArray(), picture);
    EXPECT_EQ(stored(QStringLiteral("receta_pdf2")).toByteArray(), notAPicture);
    // This column was never set, so it must still be NULL after the save and not become an empty
    // blob.
    EXPECT_FALSE(stored(QStringLiteral("img_pdf_blob")).isValid());

    // A text edited in the window is stored as the area shows it; the untouched ones as they were.
    open();
    // An edit changes the rule for this one column: the area's text with plain \n breaks now
    // replaces the stored one. The neighbouring field img_foto7_height, left alone, keeps its
    // earlier text.
    window_->findChild<QPlainTextEdit*>(QStringLiteral("receta_nota"))->setPlainText(QStringLiteral("Uno\nDos"));
    field(QStringLiteral("img_foto7_width"))->setText(QStringLiteral("7,5"));
    press("PushButton1");
    EXPECT_EQ(storedText(QStringLiteral("receta_nota")), QStringLiteral("Uno\nDos"));
    EXPECT_EQ(storedText(QStringLiteral("img_foto7_width")), QStringLiteral("7,5"));
    EXPECT_EQ(storedText(QStringLiteral("img_foto7_height")), texts.value(QStringLiteral("img_foto7_height")));
    Q_UNUSED(window);
}

// Pressing save without an edit turns what the window shows into stored text. Columns without a
// default become empty texts, no longer NULL, so the row counts as saved from then on.
TEST_F(ConfigurarImpresionTest, ANeverSavedRowIsStoredAsItPrintsWithThePicturesLeftNull)
{
    open();
    press("PushButton1");
    EXPECT_TRUE(closed());
    for (const QString& column : printColumns()) {
        const QVariant value = stored(column);
        if (isPicture(column))
            EXPECT_FALSE(value.isValid()) << column.toStdString();
        else
            EXPECT_TRUE(value.isValid() && storedText(column) == printedWhenNeverSaved(column)) << column.toStdString();
    }
}

// Only what was never saved shows the defaults: a saved group or tag text shows as saved, even
// empty, and a group never saved still shows its defaults beside it.
TEST_F(ConfigurarImpresionTest, SavedTextsShowAsSavedBesideGroupsNeverSaved)
{
    // One saved column marks its whole group as saved. With doc_tl_top at "7", doc_tl_left shows
    // empty although its default is 2, since NULL beside a saved value is not filled in.
    setStored(QStringLiteral("doc_tl_top"), QStringLiteral("7"));
    // An empty tag text is a saved choice, so the area must stay empty. With NULL, as in
    // doc_etiqueta, the default tags would show.
    setStored(QStringLiteral("img_etiquetas"), QString());
    open();
    EXPECT_EQ(field(QStringLiteral("doc_tl_top"))->text(), QStringLiteral("7"));
    EXPECT_EQ(field(QStringLiteral("doc_tl_left"))->text(), QString()); // its group was saved
    EXPECT_EQ(area("doc_etiqueta")->toPlainText(), QStringLiteral("PACIENTE FECHA TITULO MEDICO FIRMA"));
    EXPECT_EQ(area("img_etiquetas")->toPlainText(), QString());
    EXPECT_EQ(field(QStringLiteral("img_titulo_font"))->text(), QStringLiteral("12"));
    EXPECT_EQ(field(QStringLiteral("receta_tx_width"))->text(), QStringLiteral("17"));
}

TEST_F(ConfigurarImpresionTest, AnyStoredFlagTicksItsBoxAndTheBoxDecidesWhatIsStored)
{
    // What counts is whether there is any text, not what it says: a single blank ticks the box.
    // Empty text and NULL leave it unticked, except for the print-all flag, where NULL ticks it.
    const std::pair<QVariant, bool> cases[] = {{"Si", true}, {"x", true}, {" ", true}, {"", false}, {QVariant(), false}};
    for (const auto& [flag, ticked] : cases) {
        for (const char* column : {"receta_tx_imprimir", "doc_pdf_utilizar", "receta_pdf_utilizar"})
            setStored(QLatin1String(column), flag);
        open();
        const std::string label = flag.isNull() ? "NULL" : flag.toString().toStdString();
        // "Imprimir todos los campos" never saved is what the printouts do: print every field.
        const auto tickedBox = [&flag, ticked](const char* column) {
            // Only the combination of NULL and receta_tx_imprimir departs from the table of cases.
            // An empty text in that column still means unticked.
            return ticked || (flag.isNull() && qstrcmp(column, "receta_tx_imprimir") == 0);
        };
        const std::pair<const char*, const char*> boxes[] = {{"CheckBoxImpTx", "receta_tx_imprimir"},
                                                             {"CheckBoxDocumentoPDF", "doc_pdf_utilizar"},
                                                             {"CheckBoxRecetaPDF", "receta_pdf_utilizar"}};
        for (const auto& [name, column] : boxes)
            EXPECT_EQ(box(name)->isChecked(), tickedBox(column)) << name << " " << label;
        press("PushButton1");
        // The save writes the state of the box and not the text that was loaded, so "x" and " "
        // both come back as "Si" and an unticked box stores an empty text.
        for (const auto& [name, column] : boxes)
            EXPECT_EQ(storedText(QLatin1String(column)), tickedBox(column) ? QStringLiteral("Si") : QString()) << column << " " << label;
    }

    for (const char* column : {"receta_tx_imprimir", "receta_pdf_utilizar"})
        setStored(QLatin1String(column), QStringLiteral("Si"));
    open();
    QTest::mouseClick(box("CheckBoxImpTx"), Qt::LeftButton);
    EXPECT_FALSE(box("CheckBoxImpTx")->isChecked());
    // The click updates the property at once, before any save. This matters because held texts
    // without a line edit or text area are read from the properties.
    EXPECT_EQ(window_->settingProperty("receta_tx_imprimir"), QString());
    press("PushButton1");
    EXPECT_EQ(storedText(QStringLiteral("receta_tx_imprimir")), QString());
    EXPECT_EQ(storedText(QStringLiteral("receta_pdf_utilizar")), QStringLiteral("Si")); // the hidden box stays
}

TEST_F(ConfigurarImpresionTest, AFailedSaveIsReportedAndKeepsTheWindowOpenWithTheEdits)
{
    // This has to run before the trigger exists, because setStored() is itself an UPDATE on
    // `config` and would be refused.
    setStored(QStringLiteral("receta_dx_top"), QStringLiteral("2.5"));
    open();
    // From here on each row update on the table aborts with the text "read only", which the window
    // must pass on in its message. Creating the trigger after open() leaves the load undisturbed.
    execute(QStringLiteral(
        "CREATE TRIGGER no_changes BEFORE UPDATE ON config BEGIN SELECT RAISE(ABORT, 'read only'); END"));
    field(QStringLiteral("receta_dx_top"))->setText(QStringLiteral("3"));
    press("PushButton1");
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: read only")});
    ASSERT_TRUE(window_);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(field(QStringLiteral("receta_dx_top"))->text(), QStringLiteral("3"));
    EXPECT_EQ(storedText(QStringLiteral("receta_dx_top")), QStringLiteral("2.5"));
    // "Salir" asks for no store, so it closes the window even though the trigger is still in
    // place.
    press("PushButton2");
    EXPECT_TRUE(closed());
}

TEST_F(ConfigurarImpresionTest, ARowThatCannotBeReadOpensClearedAndIsNeverOverwritten)
{
    // The row is missing: the form opens cleared and a save says why it cannot be stored.
    setStored(QStringLiteral("receta_nota"), QStringLiteral("Nota"));
    // Moving the row to ID 2 leaves no row for the window to load, while the note stays in the
    // table for the second half of the test.
    execute(QStringLiteral("UPDATE config SET ID = 2 WHERE ID = 1"));
    open();
    EXPECT_EQ(area("receta_nota")->toPlainText(), QString());
    press("PushButton1");
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: No existe el registro.")});
    ASSERT_TRUE(window_);
    EXPECT_TRUE(window_->isVisible());
    press("PushButton2");

    // The read fails and the row comes back before the save: the cleared form is not written over it.
    execute(QStringLiteral("UPDATE config SET ID = 1 WHERE ID = 2"));
    // With the table renamed, the SELECT fails although the row exists. The name is restored
    // before the save, so an UPDATE would then succeed and wipe the note unless the window
    // remembers that its load failed.
    execute(QStringLiteral("ALTER TABLE config RENAME TO config_aside"));
    open();
    execute(QStringLiteral("ALTER TABLE config_aside RENAME TO config"));
    press("PushButton1");
    // The list still holds the message from the first half, so the second attempt must add exactly
    // one.
    ASSERT_EQ(scriptedDialogs().messages().size(), 2);
    EXPECT_TRUE(scriptedDialogs().messages().last().startsWith(QStringLiteral("Error: "))) << scriptedDialogs().messages().last().toStdString();
    EXPECT_FALSE(closed());
    EXPECT_EQ(storedText(QStringLiteral("receta_nota")), QStringLiteral("Nota"));
}

TEST_F(ConfigurarImpresionTest, ClearingEmptiesTheTextsAndLeavesBoxesAndPreviews)
{
    setStored(QStringLiteral("img_pdf_blob"), encodedPicture(40, 30, "PNG"));
    for (const char* column : {"receta_tx_imprimir", "doc_pdf_utilizar", "receta_pdf_utilizar"})
        setStored(QLatin1String(column), QStringLiteral("Si"));
    ConfigurarImpresion& window = open();
    for (const QString& column : printColumns()) {
        if (isPicture(column))
            continue;
        // Every text gets a value first, wherever it is held, so that an empty one after Limpiar()
        // was emptied by that call and not empty from the load.
        if (auto* edit = window.findChild<QLineEdit*>(column))
            edit->setText(QStringLiteral("v"));
        else if (auto* text = window.findChild<QPlainTextEdit*>(column))
            text->setPlainText(QStringLiteral("v"));
        else
            window.setProperty(column.toLatin1().constData(), QStringLiteral("v"));
    }
    // Clears the held texts, including the flag properties, but not the controls beside them: the
    // boxes stay ticked, the preview keeps its picture and the row's ID is kept.
    window.Limpiar();
    for (const QString& column : printColumns()) {
        if (!isPicture(column)) {
            EXPECT_EQ(held(column), QString()) << column.toStdString();
        }
    }
    EXPECT_EQ(window.mCurrentID, QStringLiteral("1"));
    for (const char* name : {"CheckBoxImpTx", "CheckBoxDocumentoPDF", "CheckBoxRecetaPDF"})
        EXPECT_TRUE(box(name)->isChecked()) << name;
    EXPECT_FALSE(control<AttachmentCanvas>(QStringLiteral("Canvas_img_pdf_blob"))->showsEmptySlot());
}

// Moving the pointer over a tag may send the focus to the text area that takes such tags, so each
// label is entered while another field has the focus and the focus is read afterwards.
TEST_F(ConfigurarImpresionTest, TagLabelsAndWhereThePointerOverThemPutsTheFocus)
{
    ConfigurarImpresion& window = open();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct {
        int tab;
        const char* label;
        const char* caption;
        const char* focuses; // null: the focus stays where it is
    } tags[] = {
        {0, "Label75", "PACIENTE", "img_etiquetas"},  {0, "Label101", "PACIENTETL", "img_etiquetas"},
        {0, "Label76", "FECHA", "img_etiquetas"},     {0, "Label77", "TITULO", "img_etiquetas"},
        {0, "Label92", "REPORTE", "img_etiquetas"},   {0, "Label88", "MEDICO", "img_etiquetas"},
        {0, "Label89", "FIRMA", "img_etiquetas"},     {0, "Label78", "FOTO1", "img_etiquetas"},
        {0, "Label79", "FOTO2", "img_etiquetas"},     {0, "Label80", "FOTO3", "img_etiquetas"},
        {0, "Label81", "FOTO4", "img_etiquetas"},     {0, "Label82", "FOTO5", "img_etiquetas"},
        {0, "Label83", "FOTO6", "img_etiquetas"},     {0, "Label84", "FOTO7", "img_etiquetas"},
        {0, "Label85", "FOTO8", "img_etiquetas"},     {0, "Label86", "FOTO9", "img_etiquetas"},
        {0, "Label87", "FOTO10", "img_etiquetas"},
        {1, "Label95", "TITULOS", nullptr},           {1, "Label93", "FECHA", nullptr},
        {1, "Label94", "FECHAHORA", nullptr},         {1, "Label30", "TA", "receta_ef_personalizar"},
        {1, "Label31", "FR", "receta_ef_personalizar"}, {1, "Label32", "FC", "receta_ef_personalizar"},
        {1, "Label33", "TEMP", "receta_ef_personalizar"}, {1, "Label34", "PESO", "receta_ef_personalizar"},
        {1, "Label35", "TALLA", "receta_ef_personalizar"}, {1, "Label36", "IMC", "receta_ef_personalizar"},
        {1, "Label37", "CINTURA", "receta_ef_personalizar"}, {1, "Label38", "CADERA", "receta_ef_personalizar"},
        {1, "Label39", "ICC", "receta_ef_personalizar"}, {1, "Label41", "DX", nullptr},
        {1, "Label40", "CITA", nullptr},              {1, "Label42", "NOTA", nullptr},
        {1, "Label72", "MEDICO", nullptr},            {1, "Label73", "FIRMA", nullptr},
        {2, "Label96", "PACIENTE", nullptr},          {2, "Label97", "FECHA", nullptr},
        {2, "Label98", "TITULO", nullptr},            {2, "Label99", "MEDICO", nullptr},
        {2, "Label100", "FIRMA", nullptr},
    };
    // The table lists 17, 18 and 5 labels for the three tabs, 40 in all. Comparing with the number
    // of chips in the window makes a new label fail here until it gets an entry.
    EXPECT_EQ(window.findChildren<DragChip*>().size(), int(std::size(tags)));
    // One field per tab, indexed by the tab number, to hold the focus before the pointer enters.
    // None of them is a target in the table, so a move of the focus can be seen.
    const char* const typingIn[] = {"img_etiquetas2", "receta_dx_top", "doc_tl_font"};
    auto* tabs = control<QTabWidget>(QStringLiteral("TabPanel1"));
    for (const auto& tag : tags) {
        // The tab has to be in front before setFocus(), because a field on a hidden page cannot
        // take the focus.
        tabs->setCurrentIndex(tag.tab);
        auto* label = control<DragChip>(QLatin1String(tag.label));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), QLatin1String(tag.caption));
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor) << tag.label;
        QWidget* typing = control<QWidget>(QLatin1String(typingIn[tag.tab]));
        typing->setFocus();
        ASSERT_EQ(window.focusWidget(), typing) << tag.label;
        // A made-up enter event replaces real pointer movement, so the result does not depend on
        // where the pointer happens to be.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(label, &enter);
        QWidget* expected = tag.focuses ? control<QWidget>(QLatin1String(tag.focuses)) : typing;
        EXPECT_EQ(window.focusWidget(), expected) << tag.label;
    }
}

TEST_F(ConfigurarImpresionTest, ADroppedTagLandsWithItsBlankWhereItIsDroppedAndIsStoredAsPlainText)
{
    setStored(QStringLiteral("receta_ef_personalizar"), QStringLiteral("TA FC"));
    open();
    control<QTabWidget>(QStringLiteral("TabPanel1"))->setCurrentIndex(1);
    QPlainTextEdit* tags = area("receta_ef_personalizar");
    QTextCursor between(tags->document());
    // In "TA FC" position 3 lies after the blank, between "TA " and "FC".
    between.setPosition(3); // before "FC"
    // The rectangle is in viewport coordinates, which is why the events below go to the viewport
    // and not to the text area itself.
    const QPoint point = tags->cursorRect(between).center();
    const auto drop = [&](const char* label) {
        // The events only point to the data, so the unique_ptr has to keep it alive until the drop
        // has been delivered.
        std::unique_ptr<QMimeData> data(DragChip::dragData(control<DragChip>(QLatin1String(label))->text()));
        QWidget* target = tags->viewport();
        // Enter, move and drop follow in the order of a real drag, so the area can accept the data
        // and place its insertion point before the drop arrives.
        QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        QDropEvent dropped(QPointF(point), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
    };
    drop("Label34"); // PESO
    // The inserted text is "PESO " with its blank behind it: "TA " + "PESO " + "FC". Without the
    // blank the tag would run into "FC".
    EXPECT_EQ(tags->toPlainText(), QStringLiteral("TA PESO FC"));
    press("PushButton1");
    EXPECT_EQ(storedText(QStringLiteral("receta_ef_personalizar")), QStringLiteral("TA PESO FC"));
}

// The panel's "Salir" action ends the session and stores open edits first, unlike the window's own
// "Salir" button, which drops them.
TEST_F(ConfigurarImpresionTest, QuittingStoresTheWindowsEditsBeforeTheDatabaseCloses)
{
    open();
    field(QStringLiteral("doc_tl_top"))->setText(QStringLiteral("3.5"));
    panel().findChild<QAction*>(QStringLiteral("Salir"))->trigger();
    EXPECT_FALSE(database().IsOpen());
    EXPECT_TRUE(closed());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty()) << scriptedDialogs().messages().join(u'\n').toStdString();
    // The session's database is closed by now, but reader() still answers, so the row can be
    // checked after the quit.
    EXPECT_EQ(storedText(QStringLiteral("doc_tl_top")), QStringLiteral("3.5"));
}

// A store that fails at the quit is said once and stops the quit: window, edits and session stay.
TEST_F(ConfigurarImpresionTest, AFailedStoreAtTheQuitKeepsTheSessionAndTheWindowWithItsEdits)
{
    open();
    field(QStringLiteral("doc_tl_top"))->selectAll(); // it shows the default place, 3
    // Typing over the selected text edits the field as a user would. With the default "3"
    // selected, the keys replace it and leave "4.5".
    QTest::keyClicks(field(QStringLiteral("doc_tl_top")), QStringLiteral("4.5"));
    execute(QStringLiteral(
        "CREATE TRIGGER no_changes BEFORE UPDATE ON config BEGIN SELECT RAISE(ABORT, 'read only'); END"));
    panel().findChild<QAction*>(QStringLiteral("Salir"))->trigger();
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: read only")});
    EXPECT_TRUE(database().IsOpen());
    EXPECT_TRUE(panel().isVisible());
    // closed() also delivers pending deletions, so this fails for a window that is still there but
    // already marked for deletion.
    ASSERT_FALSE(closed());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(field(QStringLiteral("doc_tl_top"))->text(), QStringLiteral("4.5"));

    // With the cause removed, a second quit must go through and store the edit kept from the first
    // attempt.
    execute(QStringLiteral("DROP TRIGGER no_changes"));
    panel().findChild<QAction*>(QStringLiteral("Salir"))->trigger();
    EXPECT_FALSE(database().IsOpen());
    EXPECT_TRUE(closed());
    EXPECT_EQ(storedText(QStringLiteral("doc_tl_top")), QStringLiteral("4.5"));
}

// The window shows defaults for a never-saved row, but showing them is no edit. Quitting must not
// write them, whereas the save button would.
TEST_F(ConfigurarImpresionTest, QuittingWithoutEditsLeavesANeverSavedRowAsItWas)
{
    open();
    panel().findChild<QAction*>(QStringLiteral("Salir"))->trigger();
    EXPECT_TRUE(closed());
    EXPECT_FALSE(stored(QStringLiteral("doc_tl_top")).isValid()); // still NULL
}
