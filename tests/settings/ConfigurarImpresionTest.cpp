#include "SignedInTest.h"

#include "app/Pictures.h"
#include "history/AttachmentSlots.h"
#include "history/DragChip.h"
#include "settings/ConfigurarImpresion.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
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

bool isPicture(const QString& column)
{
    return std::any_of(std::begin(PictureColumns), std::end(PictureColumns),
        [&column](const char* picture) { return column == QLatin1String(picture); });
}

QByteArray pngBytes()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class ConfigurarImpresionTest : public SignedInTest {
protected:
    void TearDown() override
    {
        delete window_.data();
        SignedInTest::TearDown();
    }

    // Opens the window from the toolbar, as the user does.
    ConfigurarImpresion& open()
    {
        QAction* item = panel().toolbar()->findChild<QAction*>(QStringLiteral("ImpConfig"));
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        const QList<ConfigurarImpresion*> windows = panel().findChildren<ConfigurarImpresion*>();
        EXPECT_EQ(windows.size(), 1);
        window_ = windows.last();
        return *window_;
    }

    template <typename Control> Control* control(const QString& name)
    {
        auto* found = window_->findChild<Control*>(name);
        EXPECT_TRUE(found) << "no control named " << name.toStdString();
        return found;
    }
    QLineEdit* field(const QString& name) { return control<QLineEdit>(name); }
    QPlainTextEdit* area(const char* name) { return control<QPlainTextEdit>(QLatin1String(name)); }
    QCheckBox* box(const char* name) { return control<QCheckBox>(QLatin1String(name)); }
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
        if (!row || row->AfterLastRow())
            return QStringLiteral("<no row>");
        return row->IsNull(column) ? QVariant() : QVariant(row->Bytes(column));
    }
    QString storedText(const QString& column) { return QString::fromUtf8(stored(column).toByteArray()); }

    // The text the window holds for `column`: its field, text area or property.
    QString held(const QString& column)
    {
        if (auto* edit = window_->findChild<QLineEdit*>(column))
            return edit->text();
        if (auto* text = window_->findChild<QPlainTextEdit*>(column))
            return text->toPlainText();
        return window_->settingProperty(column.toLatin1().constData());
    }

    void setStored(const QString& column, const QVariant& value)
    {
        execute(QStringLiteral("UPDATE config SET %1 = ? WHERE ID = 1").arg(column), {value});
    }

    QPointer<ConfigurarImpresion> window_;
};

TEST_F(ConfigurarImpresionTest, ANewPracticeOpensTheEmptyFormOnImagenes)
{
    ConfigurarImpresion& window = open();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Configurar"));
    EXPECT_EQ(window.size(), QSize(959, 590));
    EXPECT_EQ(window.windowModality(), Qt::WindowModal);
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
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << name;
    }

    const QStringList columns = printColumns();
    ASSERT_EQ(columns.size(), 118);
    int fields = 0;
    for (const QString& column : columns) {
        if (isPicture(column))
            continue;
        EXPECT_EQ(held(column), QString()) << column.toStdString();
        fields += window.findChild<QLineEdit*>(column) ? 1 : 0;
    }
    EXPECT_EQ(fields, 98);
    for (const char* name : {"CheckBoxImpTx", "CheckBoxDocumentoPDF", "CheckBoxRecetaPDF"})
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
