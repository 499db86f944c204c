#include "BackgroundWork.h"
#include "EncodedPicture.h"
#include "HeldReader.h"
#include "ImagingTest.h"
#include "MissingTemplate.h"
#include "CaughtJob.h"
#include "PdfReadBack.h"
#include "PdfTestFiles.h"
#include "SlowDisk.h"

#include "app/App.h"
#include "app/FontInstaller.h"
#include "app/PictureDecoder.h"
#include "app/Variables.h"
#include "imaging/ImagingPrintouts.h"
#include "imaging/ReportPictures.h"
#include "patients/PacientesPage.h"
#include "platform/Folders.h"
#include "settings/CentroPage.h"
#include "settings/DefaultPrintLayout.h"
#include "widgets/SegmentedControl.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <optional>

namespace {

const QString Title = QStringLiteral("Ultrasonido pélvico");
const QString Content = QStringLiteral("Útero en anteversión de contornos regulares.");
const QString PatientName = QStringLiteral("Luna Ana");
const QString Physician = QStringLiteral("Dr. Juan Pérez");
const QString Caption = QStringLiteral("Nombre y Firma del Médico");
constexpr int ReportId = 1;
constexpr int Slots = 10;

QColor slotColour(int slot)
{
    return QColor::fromHsv(slot * 36, 255, 220);
}

bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

struct Cell {
    int slot; // 0 … 9
    QRectF box;
};

// A report of the patient with ten small pictures of ten colours, printed from the imaging page
// with print settings of known places, without the print dialog and without logos.
class ImagingPrintTest : public ImagingTest {
protected:
    void SetUp() override
    {
        ImagingTest::SetUp();
        if (HasFatalFailure())
            return;
        execute(QStringLiteral("UPDATE centro SET cen_nombre='Clínica Sanvora', cen_slogan='Salud para todos', "
                               "cen_direccion='Av. Reforma 123', cen_telefonos='555 1234' WHERE cen_id=1"));
        panel().centro().CentroMostrar(QStringLiteral("1"));
        Variables::log1 = QImage();
        Variables::log2 = QImage();
        Variables::cen_membretado = QStringLiteral("NM");
        find<QCheckBox>(QStringLiteral("CheckBoxImpresion"))->setChecked(false);
        find<QLineEdit>(QStringLiteral("medico_nombre"))->setText(Physician);
        QString fontProblem;
        ASSERT_TRUE(FontInstaller::install(&fontProblem)) << fontProblem.toStdString();
        ASSERT_TRUE(PdfTestFiles::writePages(QDir(dataFolder()).filePath(QStringLiteral("formato_carta.pdf")),
                                             {QStringLiteral("PLANTILLACARTA")}));
        // In points: patient 57/142, date 399/142, title 57/199, text 57/257 514 wide, physician 57/685.
        setSettings({{"img_paciente_left", "2"}, {"img_paciente_top", "5"}, {"img_paciente_font", "9"},
                     {"img_fecha_left", "14"}, {"img_fecha_top", "5"}, {"img_fecha_font", "9"},
                     {"img_titulo_left", "2"}, {"img_titulo_top", "7"}, {"img_titulo_font", "12"},
                     {"img_documento_left", "2"}, {"img_documento_top", "9"}, {"img_documento_font", "10"},
                     {"img_documento_width", "5"}, {"img_nombre_medico_left", "2"}, {"img_nombre_medico_top", "24"},
                     {"img_nombre_medico_font", "9"}, {"doc_contenido_width", "18"}});
        // Frames of 2.5 cm (71 points): slots 1 to 5 at y 10 cm, 6 to 10 at 14 cm, 3 cm apart.
        for (int slot = 0; slot < Slots; ++slot) {
            const QString n = QString::number(slot + 1);
            setSettings({{"img_foto" + n + "_left", QString::number(1 + 3 * (slot % 5))},
                         {"img_foto" + n + "_top", slot < 5 ? "10" : "14"},
                         {"img_foto" + n + "_width", "2.5"},
                         {"img_foto" + n + "_height", "2.5"}});
        }
        QMap<QString, QVariant> columns{{QStringLiteral("img_contenido"), Content}};
        for (int slot = 0; slot < Slots; ++slot)
            columns.insert(QStringLiteral("img_foto%1").arg(slot + 1), jpeg(QSize(40, 30), slotColour(slot)));
        insertReport(ReportId, 1, QStringLiteral("2024-03-05"), Title, columns);
    }

    void setSettings(const QList<std::pair<QString, QString>>& values)
    {
        for (const auto& [column, value] : values)
            execute(QStringLiteral("UPDATE config SET \"%1\"=? WHERE ID=1").arg(column), {value});
    }

    void setTags(const QString& sheet1, const QString& sheet2 = QString())
    {
        setSettings({{"img_etiquetas", sheet1}, {"img_etiquetas2", sheet2}});
    }

    void setPicture(int slot, const QByteArray& bytes)
    {
        execute(QStringLiteral("UPDATE imagenes SET img_foto%1=? WHERE img_ID=?").arg(slot + 1), {bytes, ReportId});
    }

    void openReport()
    {
        panel().pacientes().PacientesMostrarFicha(QLatin1String(PatientId));
        openPage();
        ASSERT_EQ(page().shownReportKey(), QString::number(ReportId));
        ASSERT_TRUE(waitForPictures()); // printed as the user sees it
    }

    static QString printed(const QString& name)
    {
        return QDir(platform::folders().privateTemporary()).filePath(name);
    }

    // Chooses the segment beside the print icon, presses the icon and reads back the file.
    PdfReadBack printIn(int segment, const QString& file)
    {
        QTest::mouseClick(find<SegmentedControl>(QStringLiteral("SegmentedControlFotos"))->segment(segment),
                          Qt::LeftButton);
        QFile::remove(printed(file));
        press(QStringLiteral("Canvas92"));
        return PdfReadBack(printed(file));
    }

    // Each cell shows its slot's colour at its centre.
    static void expectPictures(const PdfReadBack& pdf, int pageIndex, const QList<Cell>& cells)
    {
        const QImage rendered = pdf.render(pageIndex);
        for (const Cell& cell : cells) {
            SCOPED_TRACE(cell.slot + 1);
            const QColor found = rendered.pixelColor(cell.box.center().toPoint());
            EXPECT_TRUE(near(found, slotColour(cell.slot))) << found.name().toStdString();
        }
    }

    // Where a cell's picture is drawn, in points: the coloured pixels found in and around the cell,
    // rendered at four pixels a point.
    static QRectF paintedBox(const PdfReadBack& pdf, int pageIndex, const QRectF& cell)
    {
        constexpr double Scale = 4;
        const QImage rendered = pdf.render(pageIndex, 72 * Scale);
        const QRect searched = QRectF(cell.topLeft() * Scale, cell.size() * Scale).toRect().adjusted(-3, -3, 3, 3);
        QRect found;
        for (int y = std::max(0, searched.top()); y <= std::min(rendered.height() - 1, searched.bottom()); ++y) {
            for (int x = std::max(0, searched.left()); x <= std::min(rendered.width() - 1, searched.right()); ++x) {
                if (rendered.pixelColor(x, y).hsvSaturation() > 128)
                    found |= QRect(x, y, 1, 1);
            }
        }
        return QRectF(QPointF(found.topLeft()) / Scale, QSizeF(found.size()) / Scale);
    }

    // The cell's picture of proportions `ratio` (width / height) is drawn fitted into the cell
    // and centred, within 2% (and a pixel of the rendering).
    static void expectFitted(const PdfReadBack& pdf, int pageIndex, const QRectF& cell, double ratio)
    {
        const QRectF drawn = paintedBox(pdf, pageIndex, cell);
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_NEAR(drawn.width() / drawn.height(), ratio, ratio * 0.02);
        EXPECT_NEAR(drawn.center().x(), cell.center().x(), 1);
        EXPECT_NEAR(drawn.center().y(), cell.center().y(), 1);
        EXPECT_NEAR(drawn.width(), std::min(cell.width(), cell.height() * ratio), 1);
    }

    static bool blankAt(const PdfReadBack& pdf, int pageIndex, QPointF point)
    {
        return pdf.render(pageIndex).pixelColor(point.toPoint()) == QColor(Qt::white);
    }
};

QList<Cell> cells(std::initializer_list<QPointF> corners, QSizeF size, int firstSlot = 0)
{
    QList<Cell> made;
    for (const QPointF& corner : corners)
        made.append({firstSlot + int(made.size()), QRectF(corner, size)});
    return made;
}

// Every picture is fitted into its cell in its own proportions (4:3 here), centred. Picture 1 is
// a photograph of 4000 × 3000 pixels, decoded at no more than its cell holds at 300 dots per
// inch (145 points are 605 pixels, 125 are 521, 250 are 1042, 71 are 296); the small ones keep
// their own 40 × 30.
TEST_F(ImagingPrintTest, EachSegmentPrintsItsLayoutWithEveryPictureFittedInItsCell)
{
    setTags(QStringLiteral("FOTO1 FOTO2"));
    setPicture(0, jpeg(QSize(4000, 3000), slotColour(0)));
    execute(QStringLiteral("DELETE FROM imaging_updates"));
    const struct {
        int segment;
        const char* file;
        int pages;
        int picturePage;
        QList<Cell> cells;
        QSize pixels;
    } layouts[] = {
        {0, "IMG0001.pdf", 1, 0, cells({{28, 285}, {114, 285}}, QSizeF(71, 71)), QSize(296, 296)},
        {1, "IMG0001.pdf", 1, 0, {}, {}},
        {2, "IMG0002.pdf", 1, 0,
         cells({{11, 200}, {158, 200}, {306, 200}, {453, 200}, {11, 360}, {158, 360}, {306, 360}, {453, 360},
                {11, 520}, {158, 520}},
               QSizeF(145, 145)),
         QSize(605, 605)},
        {3, "IMG001.pdf", 1, 0, cells({{45, 440}, {315, 440}}, QSizeF(250, 250)), QSize(1042, 1042)},
        {4, "IMG001.pdf", 1, 0, cells({{11, 570}, {158, 570}, {306, 570}, {453, 570}}, QSizeF(145, 125)),
         QSize(605, 521)},
        {5, "IMG002.pdf", 1, 0,
         cells({{11, 442}, {158, 442}, {306, 442}, {453, 442}, {11, 570}, {158, 570}, {306, 570}, {453, 570}},
               QSizeF(145, 125)),
         QSize(605, 521)},
        // Page 2 goes under its patient line, from the report text's top (9 cm, 257 points) down.
        {6, "IMG003.pdf", 2, 1,
         cells({{11, 257}, {158, 257}, {306, 257}, {453, 257}, {11, 407}, {157, 407}, {306, 407}, {453, 407},
                {11, 557}, {157, 557}},
               QSizeF(145, 145)),
         QSize(605, 605)},
    };
    openReport();
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.segment);
        const PdfReadBack pdf = printIn(layout.segment, QLatin1String(layout.file));
        ASSERT_TRUE(pdf.isValid());
        ASSERT_EQ(pdf.pageCount(), layout.pages);
        for (int index = 0; index < layout.pages; ++index)
            EXPECT_EQ(pdf.pageSize(index), QSizeF(612, 792));
        QList<QSize> sizes;
        if (!layout.cells.isEmpty())
            sizes = QList<QSize>(layout.cells.size() - 1, QSize(40, 30)) << QSize(4000, 3000).scaled(layout.pixels, Qt::KeepAspectRatio);
        EXPECT_EQ(pdf.pictureSizes(layout.picturePage), sizes);
        if (layout.pages == 2) {
            EXPECT_TRUE(pdf.pictureSizes(0).isEmpty());
        }
        expectPictures(pdf, layout.picturePage, layout.cells);
        for (const Cell& cell : layout.cells) {
            SCOPED_TRACE(cell.slot + 1);
            expectFitted(pdf, layout.picturePage, cell.box, 4.0 / 3);
        }
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
    EXPECT_EQ(updates(), 0); // printing an unchanged report stores nothing
}

// The print icon hands the report to the default printer as written, its colour pictures in colour,
// on one page and on two.
TEST_F(ImagingPrintTest, ThePrintIconPutsTheReportWithItsColourPicturesOnThePrinter)
{
    setTags(QStringLiteral("FOTO1 FOTO2"));
    setPicture(0, jpeg(QSize(4000, 3000), slotColour(0)));
    CatchingDefaultPrinter printer;
    ASSERT_EQ(printer.errorString(), QString());
    openReport();
    for (const auto& [segment, file] : {std::pair{2, "IMG0002.pdf"}, std::pair{6, "IMG003.pdf"}}) {
        SCOPED_TRACE(segment);
        printIn(segment, QLatin1String(file));
        printer.expectNextJobIs(printed(QLatin1String(file)), scriptedDialogs());
    }
}

TEST_F(ImagingPrintTest, WithoutAReportShownThePrintIconDoesNothing)
{
    openPage();
    page().ImagenesLimpiar();
    QFile::remove(printed(QStringLiteral("IMG0001.pdf")));
    press(QStringLiteral("Canvas92"));
    EXPECT_FALSE(QFile::exists(printed(QStringLiteral("IMG0001.pdf"))));
    EXPECT_EQ(updates(), 0);
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// The page's edits are stored before the printout, which prints them; an unchanged report is
// shown again from the copies its canvases already hold.
TEST_F(ImagingPrintTest, ThePressStoresTheReportAndPrintsItAsStored)
{
    setTags(QStringLiteral("TITULO"));
    openReport();
    ASSERT_TRUE(waitForPictures());
    const qint64 shownCopy = canvas(0)->backdrop().cacheKey();
    PdfReadBack unchanged = printIn(1, QStringLiteral("IMG0001.pdf"));
    EXPECT_EQ(unchanged.rowAt(0, 199), Title);
    EXPECT_EQ(updates(), 0);
    EXPECT_EQ(canvas(0)->backdrop().cacheKey(), shownCopy);
    EXPECT_EQ(list()->selectedRow(), 0);

    find<QLineEdit>(QStringLiteral("img_titulo"))->setText(QStringLiteral("Control"));
    const PdfReadBack edited = printIn(1, QStringLiteral("IMG0001.pdf"));
    EXPECT_EQ(stored(ReportId, QStringLiteral("img_titulo")).toString(), QStringLiteral("Control"));
    EXPECT_EQ(edited.rowAt(0, 199), QStringLiteral("Control"));
}

// A refused store is said once; the page keeps what was typed and nothing is printed.
TEST_F(ImagingPrintTest, AFailedStorePrintsNothingAndKeepsWhatWasTyped)
{
    openReport();
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("img_titulo")), QStringLiteral(" de control"));
    execute(QStringLiteral("CREATE TRIGGER bloqueo BEFORE UPDATE ON imagenes BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"));
    EXPECT_FALSE(printIn(1, QStringLiteral("IMG0001.pdf")).isValid());
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Error: bloqueado")});
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("img_titulo"))->text(), Title + QStringLiteral(" de control"));
    EXPECT_EQ(stored(ReportId, QStringLiteral("img_titulo")).toString(), Title);
    EXPECT_EQ(list()->selectedRow(), 0);
}

TEST_F(ImagingPrintTest, TheFrameFollowsTheLetterheadMode)
{
    setTags(QStringLiteral("PacienteTL Fecha"));
    const struct {
        const char* mode;
        bool header;
        bool pageTemplate;
    } modes[] = {{"C", true, false}, {"M", false, true}, {"NM", false, false}};
    openReport();
    for (const auto& item : modes) {
        SCOPED_TRACE(item.mode);
        Variables::cen_membretado = QLatin1String(item.mode);
        const PdfReadBack pdf = printIn(1, QStringLiteral("IMG0001.pdf"));
        EXPECT_EQ(pdf.rowAt(0, 10).contains(QStringLiteral("Clínica Sanvora")), item.header);
        EXPECT_EQ(pdf.rowAt(0, 740).startsWith(QStringLiteral("Teléfonos: 555 1234")), item.header);
        EXPECT_EQ(pdf.text(0).contains(QStringLiteral("PLANTILLACARTA")), item.pageTemplate);
        EXPECT_EQ(pdf.rowAt(0, 142, 0, 300), QStringLiteral("Paciente"));
        EXPECT_EQ(pdf.rowAt(0, 152, 0, 300), PatientName);
        EXPECT_EQ(pdf.rowAt(0, 142, 300), QStringLiteral("Fecha"));
        EXPECT_EQ(pdf.rowAt(0, 152, 300), QStringLiteral("5/3/2024"));
        EXPECT_EQ(pdf.boxOf(0, QStringLiteral("Útero")).topLeft().toPoint().x(), 57);
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

TEST_F(ImagingPrintTest, TheFramesTagsChooseItsItems)
{
    const struct {
        const char* tags;
        bool label, name, date, title, physician, caption;
    } cases[] = {
        {"", false, false, false, false, false, false},
        {"paciente", false, true, false, false, false, false},
        {"PACIENTETL FECHA", true, true, true, false, false, false},
        {"titulo medico", false, false, false, true, true, false},
        {"FIRMA", false, false, false, false, false, true},
    };
    openReport();
    for (const auto& item : cases) {
        SCOPED_TRACE(item.tags);
        setTags(QLatin1String(item.tags));
        const PdfReadBack pdf = printIn(4, QStringLiteral("IMG001.pdf"));
        EXPECT_EQ(pdf.rowAt(0, 142, 0, 300) == QStringLiteral("Paciente"), item.label);
        EXPECT_EQ(pdf.text(0).contains(PatientName), item.name);
        EXPECT_EQ(pdf.text(0).contains(QStringLiteral("5/3/2024")), item.date);
        EXPECT_EQ(pdf.text(0).contains(Title), item.title);
        EXPECT_EQ(pdf.text(0).contains(Physician), item.physician);
        EXPECT_EQ(pdf.text(0).contains(Caption), item.caption);
        EXPECT_TRUE(pdf.text(0).contains(Content));
    }
}

TEST_F(ImagingPrintTest, TheCoordinateLayoutPlacesWhatEachSheetsTagsName)
{
    openReport();
    const QList<Cell> frames = cells({{28, 285}, {114, 285}, {199, 285}, {285, 285}, {371, 285}}, QSizeF(71, 71))
        + cells({{28, 399}, {114, 399}, {199, 399}, {285, 399}, {371, 399}}, QSizeF(71, 71), 5);

    // "FOTO10" names slot 10 alone; "PacienteTL" writes the labelled name once.
    setTags(QStringLiteral("PacienteTL FOTO10"));
    PdfReadBack pdf = printIn(0, QStringLiteral("IMG0001.pdf"));
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.text(0), QStringLiteral("Paciente ") + PatientName);
    EXPECT_EQ(pdf.pictureSizes(0), QList<QSize>{QSize(40, 30)});
    expectPictures(pdf, 0, {frames[9]});
    EXPECT_TRUE(blankAt(pdf, 0, frames[0].box.center()));

    // A sheet 2 whose tags name nothing is a blank page; in mode "M" the template lies under
    // sheet 1 only.
    Variables::cen_membretado = QStringLiteral("M");
    setTags(QStringLiteral("reporte"), QStringLiteral(" "));
    pdf = printIn(0, QStringLiteral("IMG0001.pdf"));
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(pdf.text(0).contains(QStringLiteral("PLANTILLACARTA")));
    EXPECT_TRUE(pdf.text(0).contains(Content));
    EXPECT_EQ(pdf.text(1), QString());

    setTags(QStringLiteral("foto1 foto2 foto3 foto4 foto5"), QStringLiteral("Fecha FOTO6 FOTO7 FOTO8 FOTO9 FOTO10"));
    pdf = printIn(0, QStringLiteral("IMG0001.pdf"));
    ASSERT_EQ(pdf.pageCount(), 2);
    expectPictures(pdf, 0, frames.mid(0, 5));
    expectPictures(pdf, 1, frames.mid(5));
    EXPECT_EQ(pdf.pictureSizes(1).size(), 5);
    EXPECT_EQ(pdf.rowAt(1, 152, 300), QStringLiteral("5/3/2024"));
    EXPECT_FALSE(pdf.text(1).contains(QStringLiteral("PLANTILLACARTA")));
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// Settings never saved place the items by the default layout; sizes and frames that are 0 or
// negative leave their items out without a dialog.
TEST_F(ImagingPrintTest, UnsetOrUnusableSettingsLeaveItemsWhereTheDefaultsPutThemOrOut)
{
    execute(QStringLiteral("UPDATE config SET img_paciente_left=NULL, img_paciente_top=NULL, img_paciente_font=NULL, "
                           "img_fecha_left=NULL, img_fecha_top=NULL, img_fecha_font=NULL, img_titulo_left=NULL, "
                           "img_titulo_top=NULL, img_titulo_font=NULL, img_documento_left=NULL, "
                           "img_documento_top=NULL, img_documento_font=NULL, img_documento_width=NULL, "
                           "img_nombre_medico_left=NULL, img_nombre_medico_top=NULL, img_nombre_medico_font=NULL"));
    for (int slot = 1; slot <= Slots; ++slot) {
        execute(QStringLiteral("UPDATE config SET img_foto%1_left=NULL, img_foto%1_top=NULL, img_foto%1_width=NULL, "
                               "img_foto%1_height=NULL")
                    .arg(slot));
    }
    openReport();
    PdfReadBack pdf = printIn(1, QStringLiteral("IMG0001.pdf"));
    // The default report text: 2 cm from the left, 6 cm from the top.
    EXPECT_EQ(pdf.boxOf(0, QStringLiteral("Útero")).topLeft().toPoint().x(), 57);
    EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("Útero")).top(), 171, 3);

    setSettings({{"img_paciente_left", "2"}, {"img_paciente_top", "5"}, {"img_paciente_font", "0"},
                 {"img_fecha_left", "14"}, {"img_fecha_top", "5"}, {"img_fecha_font", "3"},
                 {"img_foto1_left", "2"}, {"img_foto1_top", "2"}, {"img_foto1_width", "-1"}, {"img_foto1_height", "4"},
                 {"img_foto2_left", "30"}, {"img_foto2_top", "40"}, {"img_foto2_width", "4"}, {"img_foto2_height", "4"}});
    setTags(QStringLiteral("PACIENTETL FECHA FOTO1 FOTO2"));
    pdf = printIn(0, QStringLiteral("IMG0001.pdf"));
    EXPECT_EQ(pdf.text(0), QStringLiteral("5/3/2024"));
    EXPECT_TRUE(pdf.pictureSizes(0).isEmpty());
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// A new practice, whose print settings were never saved, prints the items of the default layout
// with the tags that go with it: "Personalizada" the patient, date, title, report, physician,
// signature and pictures 1 and 2 in their 8 cm frames; the fixed layouts their patient, date and
// title. A saved tag text rules, even an empty one.
TEST_F(ImagingPrintTest, ANewPracticePrintsTheDefaultItemsInEveryLayout)
{
    // Back to a row the window never saved: the fixture placed every imaging item.
    for (const DefaultPrintLayout::Value& value : DefaultPrintLayout::values()) {
        if (QLatin1String(value.column).startsWith(QLatin1String("img_")))
            execute(QStringLiteral("UPDATE config SET %1=NULL WHERE ID=1").arg(QLatin1String(value.column)));
    }
    openReport();

    PdfReadBack pdf = printIn(0, QStringLiteral("IMG0001.pdf"));
    ASSERT_EQ(pdf.pageCount(), 1);
    for (const QString& text : {QStringLiteral("Paciente"), PatientName, QStringLiteral("Fecha"),
                                QStringLiteral("5/3/2024"), Title, Content, Physician, Caption})
        EXPECT_TRUE(pdf.text(0).contains(text)) << text.toStdString();
    // 2 cm = 57 points, 11.5 cm = 328, 16 cm = 457, 8 cm = 228.
    EXPECT_EQ(pdf.pictureSizes(0).size(), 2);
    expectFitted(pdf, 0, QRectF(57, 457, 228, 228), 4.0 / 3);
    expectFitted(pdf, 0, QRectF(328, 457, 228, 228), 4.0 / 3);
    for (const auto& [segment, file] : {std::pair{2, "IMG0002.pdf"}, std::pair{4, "IMG001.pdf"}, std::pair{6, "IMG003.pdf"}}) {
        SCOPED_TRACE(segment);
        pdf = printIn(segment, QLatin1String(file));
        for (const QString& text : {PatientName, QStringLiteral("5/3/2024"), Title})
            EXPECT_TRUE(pdf.text(0).contains(text)) << text.toStdString();
        // R-F 10's page of pictures names the patient and the date as well.
        for (int page = 1; page < pdf.pageCount(); ++page) {
            EXPECT_TRUE(pdf.text(page).contains(PatientName)) << page;
            EXPECT_TRUE(pdf.text(page).contains(QStringLiteral("5/3/2024"))) << page;
        }
    }

    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());

    // Saved tags that name nothing would print a blank sheet: the user is told instead.
    setTags(QString());
    printIn(0, QStringLiteral("IMG0001.pdf"));
    EXPECT_FALSE(QFile::exists(printed(QStringLiteral("IMG0001.pdf"))));
    ASSERT_FALSE(messagesBesidesNoPrinter().isEmpty());
    EXPECT_TRUE(messagesBesidesNoPrinter().last().startsWith(QStringLiteral("No se imprimió nada: el documento quedaría en blanco.")));
}

// A new practice puts the patient's name at 2 cm and the date at 5 cm on one line, and the title on
// the name's label line: an ordinary long name wraps before the date, the report text moves down by
// the name's further lines, and a long title goes below the name rather than over it, in every
// layout.
TEST_F(ImagingPrintTest, ALongNameWrapsBeforeTheDateAndMovesWhatStandsBelowInEveryLayout)
{
    for (const DefaultPrintLayout::Value& value : DefaultPrintLayout::values()) {
        if (QLatin1String(value.column).startsWith(QLatin1String("img_")))
            execute(QStringLiteral("UPDATE config SET %1=NULL WHERE ID=1").arg(QLatin1String(value.column)));
    }
    const QString longTitle = QStringLiteral("Ultrasonido obstétrico del primer trimestre con translucencia nucal");
    const struct {
        const char* surnames;
        const char* givenNames;
        const QString& title;
    } patients[] = {
        {"Hernández-Montealegre Pérez,", "María Fernanda", Title},
        {"Ordóñez Íñiguez", "Begoña Ángeles", Title},
        {"Ordóñez Íñiguez", "Begoña Ángeles", longTitle},
    };
    const struct {
        int segment;
        const char* file;
        bool reportText;
    } layouts[] = {{0, "IMG0001.pdf", true}, {1, "IMG0001.pdf", true}, {2, "IMG0002.pdf", false},
                   {3, "IMG001.pdf", true},  {4, "IMG001.pdf", true},  {5, "IMG002.pdf", true},
                   {6, "IMG003.pdf", true}};
    for (const auto& patient : patients) {
        const QString name = QString::fromUtf8(patient.surnames) + QLatin1Char(' ') + QString::fromUtf8(patient.givenNames);
        SCOPED_TRACE(QString(name + QLatin1Char(' ') + patient.title).toStdString());
        execute(QStringLiteral("UPDATE paciente SET paciente_apellidos=?, paciente_nombre=? WHERE paciente_ID=?"),
                {QString::fromUtf8(patient.surnames), QString::fromUtf8(patient.givenNames), QLatin1String(PatientId)});
        execute(QStringLiteral("UPDATE imagenes SET img_creacion='2026-12-17', img_titulo=? WHERE img_ID=?"),
                {patient.title, ReportId});
        openReport();
        for (const auto& layout : layouts) {
            SCOPED_TRACE(layout.segment);
            const PdfReadBack pdf = printIn(layout.segment, QLatin1String(layout.file));
            ASSERT_TRUE(pdf.isValid());
            EXPECT_EQ(pdf.overlappingWords(), QStringList());
            const QRectF date = pdf.boxOf(0, QStringLiteral("17/12/2026"));
            ASSERT_FALSE(date.isEmpty());
            // The name's words in the head (a long word may break at its hyphen).
            double nameBottom = 0;
            QStringList printedName;
            for (const PdfReadBack::Word& word : pdf.words(0)) {
                if (word.box.top() > 300 || word.text.size() < 3 || !name.contains(word.text))
                    continue;
                printedName << word.text;
                nameBottom = std::max(nameBottom, word.box.bottom());
                if (word.box.top() < date.bottom()) {
                    EXPECT_LT(word.box.right(), date.left()) << word.text.toStdString();
                }
            }
            EXPECT_EQ(printedName.join(QString()).remove(QLatin1Char(' ')), QString(name).remove(QLatin1Char(' ')));
            EXPECT_TRUE(pdf.text(0).contains(patient.title)) << pdf.text(0).toStdString();
            if (layout.reportText) {
                EXPECT_GT(pdf.boxOf(0, QStringLiteral("Útero")).top(), nameBottom);
            }
        }
    }
    // The ultrasound report's head: its heading moves down under a name that wraps.
    execute(QStringLiteral("UPDATE paciente SET paciente_apellidos=?, paciente_nombre=? WHERE paciente_ID=?"),
            {QStringLiteral("Hernández-Montealegre Pérez de la Concepción Villaseñor Montes de Oca Altamirano"),
             QStringLiteral("María Fernanda Guadalupe Josefina Esperanza del Rosario y del Carmen"),
             QLatin1String(PatientId)});
    openReport();
    for (const char* mode : {"C", "NM"}) {
        SCOPED_TRACE(mode);
        Variables::cen_membretado = QLatin1String(mode);
        QFile::remove(printed(QStringLiteral("IMG003.pdf")));
        ImagingPrintouts(panel()).IMG004();
        const PdfReadBack pdf(printed(QStringLiteral("IMG003.pdf")));
        ASSERT_TRUE(pdf.isValid());
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        EXPECT_GT(pdf.boxOf(0, QStringLiteral("ULTRASONIDO")).top(), pdf.boxOf(0, QStringLiteral("Carmen")).bottom());
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// The pictures are read away from the window's thread: a press of the print icon before they
// have arrived prints once they have, with every picture in its cell.
TEST_F(ImagingPrintTest, APressBeforeThePicturesArrivedPrintsThemOnceTheyHave)
{
    setTags(QStringLiteral("FOTO1 FOTO2"));
    panel().pacientes().PacientesMostrarFicha(QLatin1String(PatientId));
    openPage();
    QTest::mouseClick(find<SegmentedControl>(QStringLiteral("SegmentedControlFotos"))->segment(0), Qt::LeftButton);
    const QString file = printed(QStringLiteral("IMG0001.pdf"));
    QFile::remove(file);
    ASSERT_EQ(canvas(0)->shows(), PictureSlotCanvas::Shows::Nothing); // still to come

    press(QStringLiteral("Canvas92"));
    ASSERT_TRUE(QTest::qWaitFor([&file] { return QFile::exists(file); }));
    const PdfReadBack pdf(file);
    EXPECT_EQ(pdf.pictureSizes(0), QList<QSize>(2, QSize(40, 30)));
    expectPictures(pdf, 0, cells({{28, 285}, {114, 285}}, QSizeF(71, 71)));
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// A report deleted (by another copy of the application) after the press stored it, while its
// pictures or its row were still to be read, prints nothing and says so, instead of leaving the
// print waiting for ever; the list and page then show what is left, as after a delete.
TEST_F(ImagingPrintTest, AReportDeletedBeforeItWasReadIsSaidInsteadOfPrinted)
{
    struct Case {
        const char* name;
        int report;
        QString title;
        bool picturesToCome; // else its row is still to come, and the store asks for it again
    };
    const Case cases[] = {
        {"its pictures still to come", ReportId, Title, true},
        {"its row read again after the store", 2, QStringLiteral("Control"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.report != ReportId)
            insertReport(c.report, 2, QStringLiteral("2024-03-06"), c.title, {{QStringLiteral("img_foto1"), jpeg(QSize(40, 30), Qt::red)}});
        panel().pacientes().PacientesMostrarFicha(QLatin1String(PatientId));
        openPage();
        const QString key = QString::number(c.report);
        ASSERT_EQ(page().shownReportKey(), key);
        ASSERT_TRUE(waitForPictures());
        const qsizetype shownBefore = scriptedDialogs().messages().size();
        std::optional<HeldReader> held;
        if (c.picturesToCome) {
            // The row arrives; the pictures it asks for wait behind the held reader.
            page().ImagenesLimpiar();
            page().ImagenesMostrar(key);
            held.emplace(database());
            ASSERT_TRUE(waitForReport());
            ASSERT_EQ(canvas(0)->shows(), PictureSlotCanvas::Shows::Nothing);
        } else {
            held.emplace(database());
            page().ImagenesMostrar(key);
        }
        EXPECT_FALSE(printIn(1, QStringLiteral("IMG0001.pdf")).isValid());
        execute(QStringLiteral("DELETE FROM imagenes WHERE img_ID=?"), {c.report});
        held->release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return scriptedDialogs().messages().size() > shownBefore; }));
        held.reset();

        EXPECT_EQ(scriptedDialogs().messages().mid(shownBefore),
                  QStringList{QStringLiteral("No se imprimió el documento con imágenes «%1»: ya no existe, porque se "
                                             "eliminó mientras se preparaba la impresión. Elige otro documento de la lista.")
                                  .arg(c.title)});
        EXPECT_FALSE(QFile::exists(printed(QStringLiteral("IMG0001.pdf"))));
        EXPECT_LT(list()->findRowByTag(QVariant(qint64(c.report))), 0);
        EXPECT_TRUE(page().shownReportKey().isEmpty());
    }
}

TEST_F(ImagingPrintTest, SlotsThatHoldNoJpegLeaveTheirCellsBlankAndOddShapesKeepTheirProportions)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(40, 30, QImage::Format_RGB32).save(&buffer, "PNG");
    setPicture(0, png);
    setPicture(1, QByteArray());
    setPicture(2, jpeg(QSize(1, 1), slotColour(2)));
    setPicture(3, jpeg(QSize(10000, 100), slotColour(3)));
    for (int slot = 4; slot < Slots; ++slot)
        setPicture(slot, QByteArray());
    openReport();
    const PdfReadBack pdf = printIn(6, QStringLiteral("IMG003.pdf"));
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.pictureSizes(1), QList<QSize>({QSize(1, 1), QSize(605, 6)}));
    // The first row of cells stands under the patient line, at the report text's top (257).
    EXPECT_TRUE(blankAt(pdf, 1, QPointF(83, 329)));
    EXPECT_TRUE(blankAt(pdf, 1, QPointF(230, 329)));
    expectPictures(pdf, 1, cells({{306, 257}}, QSizeF(145, 145), 2));
    expectFitted(pdf, 1, QRectF(306, 257, 145, 145), 1);
    // 100 : 1, a strip across the cell's middle.
    const QRectF strip = paintedBox(pdf, 1, QRectF(453, 257, 145, 145));
    EXPECT_NEAR(strip.width(), 145, 1);
    EXPECT_LE(strip.height(), 2);
    EXPECT_NEAR(strip.center().y(), 257 + 72.5, 1);
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// "R-F 10" and the ultrasound report of a report without pictures keep to their report's pages:
// no page of empty cells follows them, in any letterhead mode.
TEST_F(ImagingPrintTest, AReportWithoutPicturesPrintsNoPageOfEmptyCells)
{
    for (int slot = 0; slot < Slots; ++slot)
        setPicture(slot, QByteArray());
    setTags(QStringLiteral("Paciente Fecha TITULO Medico Firma"));
    openReport();
    for (const char* mode : {"C", "M", "NM"}) {
        SCOPED_TRACE(mode);
        Variables::cen_membretado = QLatin1String(mode);
        const PdfReadBack report = printIn(6, QStringLiteral("IMG003.pdf"));
        ASSERT_TRUE(report.isValid());
        EXPECT_EQ(report.pageCount(), 1);
        EXPECT_TRUE(report.text(0).contains(Content));
        EXPECT_TRUE(report.text(0).contains(Caption));
        QFile::remove(printed(QStringLiteral("IMG003.pdf")));
        ImagingPrintouts(panel()).IMG004();
        const PdfReadBack ultrasound(printed(QStringLiteral("IMG003.pdf")));
        ASSERT_TRUE(ultrasound.isValid());
        EXPECT_EQ(ultrasound.pageCount(), 1);
        EXPECT_TRUE(ultrasound.text(0).contains(QStringLiteral("ULTRASONIDO")));
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// Mode "M" without its template: said once, page 1 stays blank under its items, and the plain
// page 2 carries the pictures as in every mode.
TEST_F(ImagingPrintTest, AMissingTemplateIsReportedAndTheReportStillPrints)
{
    ASSERT_TRUE(QFile::remove(QDir(dataFolder()).filePath(QStringLiteral("formato_carta.pdf"))));
    Variables::cen_membretado = QStringLiteral("M");
    openReport();
    const PdfReadBack pdf = printIn(6, QStringLiteral("IMG003.pdf"));
    ASSERT_EQ(pdf.pageCount(), 2);
    expectOnlyMissingTemplateSaid(scriptedDialogs(), messagesBesidesNoPrinter(), QStringLiteral("formato_carta.pdf"),
                                  dataFolder());
    EXPECT_TRUE(pdf.text(0).contains(Content));
    EXPECT_EQ(pdf.pictureSizes(1).size(), Slots);
}

TEST_F(ImagingPrintTest, ACancelledPrintDialogLeavesTheFileWrittenAndSaysNothing)
{
    openReport();
    find<QCheckBox>(QStringLiteral("CheckBoxImpresion"))->setChecked(true);
    scriptedDialogs().expectPrintDialog(false);
    const PdfReadBack pdf = printIn(2, QStringLiteral("IMG0002.pdf"));
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(scriptedDialogs().unusedAnswers().isEmpty());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
    EXPECT_EQ(updates(), 0);
}

// A report of 72 numbered lines on "R-F 4": the text ends above the pictures at 570 and goes on
// over pages of the frame that carry the patient line, every line once and nothing over another.
TEST_F(ImagingPrintTest, ALongReportContinuesOnPagesOfTheFrameAboveThePicturesAndFooter)
{
    QStringList lines;
    for (int line = 1; line <= 72; ++line)
        lines << QStringLiteral("línea%1 del reporte").arg(line, 2, 10, QLatin1Char('0'));
    execute(QStringLiteral("UPDATE imagenes SET img_contenido=? WHERE img_ID=?"), {lines.join(QLatin1Char('\r')), ReportId});
    setTags(QStringLiteral("Paciente Fecha TITULO Medico Firma"));
    openReport();
    for (const char* mode : {"C", "NM"}) {
        SCOPED_TRACE(mode);
        Variables::cen_membretado = QLatin1String(mode);
        const PdfReadBack pdf = printIn(4, QStringLiteral("IMG001.pdf"));
        ASSERT_GE(pdf.pageCount(), 2);
        // Page 1 keeps its items; its text stops above the pictures.
        EXPECT_EQ(pdf.rowAt(0, 257, 0, 300), QStringLiteral("línea01 del reporte"));
        EXPECT_EQ(pdf.rowAt(0, 152, 0, 300), PatientName);
        expectPictures(pdf, 0, cells({{11, 570}, {158, 570}, {306, 570}, {453, 570}}, QSizeF(145, 125)));
        QStringList printed;
        for (int index = 0; index < pdf.pageCount(); ++index) {
            SCOPED_TRACE(index);
            for (const PdfReadBack::Word& word : pdf.words(index)) {
                if (!word.text.startsWith(QStringLiteral("línea")))
                    continue;
                printed << word.text + QStringLiteral(" del reporte");
                // Above the pictures, then above the footer, or the continuation's end without one.
                const double end = index == 0 ? 570 : mode == QLatin1String("C") ? 728 : 742;
                EXPECT_LT(word.box.bottom(), end) << word.text.toStdString();
            }
            // The signature closes the report, on its last page.
            EXPECT_EQ(pdf.text(index).contains(Caption), index == pdf.pageCount() - 1);
            if (index == 0)
                continue;
            // Each further page: the frame, the patient line, no title or pictures.
            EXPECT_EQ(pdf.rowAt(index, 152, 0, 300), PatientName);
            EXPECT_TRUE(pdf.rowAt(index, 257, 0, 300).startsWith(QStringLiteral("línea")));
            EXPECT_FALSE(pdf.text(index).contains(Title));
            EXPECT_TRUE(pdf.pictureSizes(index).isEmpty());
            EXPECT_EQ(pdf.text(index).contains(QStringLiteral("Clínica Sanvora")), mode == QLatin1String("C"));
        }
        EXPECT_EQ(printed, lines);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// A report of 72 numbered lines with two diagnoses, in every layout that prints the report text:
// the text reads on over further pages; the diagnoses follow its end one under the other, and the
// physician's name and the signature caption follow them there, or open the next page. The
// pictures keep their places on page 1; those of "R-F 10" take the page after the report's end.
// "Personalizada" draws no letterhead: its further pages name the patient and nothing else.
TEST_F(ImagingPrintTest, TheSignatureFollowsTheEndOfALongReportAndItsDiagnosesInEveryLayout)
{
    QStringList lines;
    for (int line = 1; line <= 72; ++line)
        lines << QStringLiteral("línea%1 del reporte").arg(line, 2, 10, QLatin1Char('0'));
    execute(QStringLiteral("UPDATE imagenes SET img_contenido=?, img_dx1=?, img_dx2=? WHERE img_ID=?"),
            {lines.join(QLatin1Char('\r')), QStringLiteral("Gastritis crónica"), QStringLiteral("Colelitiasis"),
             ReportId});
    setTags(QStringLiteral("Paciente Fecha TITULO REPORTE Medico Firma FOTO1 FOTO2"));
    const struct {
        int segment;
        const char* file;
        QList<Cell> pictures; // on page 1, or on the page after the report's end
        bool picturesAfterReport = false;
    } layouts[] = {
        {0, "IMG0001.pdf", cells({{28, 285}, {114, 285}}, QSizeF(71, 71))},
        {1, "IMG0001.pdf", {}},
        {3, "IMG001.pdf", cells({{45, 440}, {315, 440}}, QSizeF(250, 250))},
        {4, "IMG001.pdf", cells({{11, 570}, {158, 570}, {306, 570}, {453, 570}}, QSizeF(145, 125))},
        {5, "IMG002.pdf",
         cells({{11, 442}, {158, 442}, {306, 442}, {453, 442}, {11, 570}, {158, 570}, {306, 570}, {453, 570}},
               QSizeF(145, 125))},
        {6, "IMG003.pdf", cells({{11, 257}, {158, 257}, {306, 257}, {453, 257}}, QSizeF(145, 145)), true},
    };
    openReport();
    for (const char* mode : {"C", "M", "NM"}) {
        Variables::cen_membretado = QLatin1String(mode);
        for (const auto& layout : layouts) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(mode)).arg(layout.segment).toStdString());
            const PdfReadBack pdf = printIn(layout.segment, QLatin1String(layout.file));
            ASSERT_GE(pdf.pageCount(), 2);
            EXPECT_EQ(pdf.overlappingWords(), QStringList());
            QStringList printed;
            int reportEnd = -1;
            for (int index = 0; index < pdf.pageCount(); ++index) {
                for (const PdfReadBack::Word& word : pdf.words(index)) {
                    if (word.text.startsWith(QStringLiteral("línea"))) {
                        printed << word.text + QStringLiteral(" del reporte");
                        reportEnd = index;
                    }
                }
            }
            EXPECT_EQ(printed, lines);
            ASSERT_GE(reportEnd, 1);
            // The diagnoses follow the report's end one under the other, on its last page or at the
            // top of the next page's text area, under its patient line; the physician's name and the
            // signature caption follow the last of them on its page, never alone on a page.
            int page = reportEnd;
            double above = pdf.boxOf(reportEnd, QStringLiteral("línea72")).bottom();
            QMap<QString, int> pageOf;
            for (const QString& word : {QStringLiteral("Diagnósticos:"), QStringLiteral("Gastritis"),
                                        QStringLiteral("Colelitiasis"), QStringLiteral("Firma")}) {
                SCOPED_TRACE(word.toStdString());
                const auto below = [&](int index, double top) {
                    for (const PdfReadBack::Word& printedWord : pdf.words(index)) {
                        if (printedWord.text == word && printedWord.box.top() > top)
                            return printedWord.box;
                    }
                    return QRectF();
                };
                QRectF box = below(page, above - 1);
                if (box.isEmpty() && word != QLatin1String("Firma") && page == reportEnd) {
                    page = reportEnd + 1;
                    above = 257;
                    box = below(page, above - 1);
                }
                EXPECT_FALSE(box.isEmpty());
                EXPECT_LT(box.top(), above + 40);
                above = std::max(above, box.bottom());
                pageOf[word] = page;
            }
            for (int index = 0; index < pdf.pageCount(); ++index) {
                SCOPED_TRACE(index);
                EXPECT_EQ(pdf.text(index).contains(Caption), index == page);
                EXPECT_EQ(pdf.text(index).contains(QStringLiteral("Gastritis")), index == pageOf[QStringLiteral("Gastritis")]);
                EXPECT_EQ(pdf.text(index).contains(QStringLiteral("Colelitiasis")),
                          index == pageOf[QStringLiteral("Colelitiasis")]);
                EXPECT_TRUE(pdf.text(index).contains(PatientName));
            }
            EXPECT_EQ(pdf.pageCount(), layout.picturesAfterReport ? page + 2 : page + 1);
            expectPictures(pdf, layout.picturesAfterReport ? page + 1 : 0, layout.pictures);
            if (layout.segment == 0) {
                for (int index = 1; index < pdf.pageCount(); ++index) {
                    SCOPED_TRACE(index);
                    EXPECT_FALSE(pdf.text(index).contains(QStringLiteral("Clínica Sanvora")));
                    EXPECT_FALSE(pdf.text(index).contains(QStringLiteral("Av. Reforma")));
                    EXPECT_FALSE(pdf.text(index).contains(QStringLiteral("PLANTILLACARTA")));
                }
            }
        }
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

TEST_F(ImagingPrintTest, TheUltrasoundReportHasItsOwnHeadAndAPageOfPictures)
{
    execute(QStringLiteral("UPDATE imagenes SET img_dxclinico=?, img_dxusg='Quiste simple', "
                           "img_sonografica='Ovario derecho aumentado' WHERE img_ID=?"),
            {QString(QStringLiteral("Dolor pélvico agudo ")).repeated(300), ReportId});
    for (int slot = 0; slot < Slots; ++slot) {
        if (slot != 1 && slot != 6)
            setPicture(slot, QByteArray());
    }
    setTags(QString()); // no tag changes this layout
    openReport();
    const struct {
        const char* mode;
        double label, value, heading;
    } modes[] = {{"C", 107, 115, 130}, {"NM", 150, 158, 170}};
    for (const auto& item : modes) {
        SCOPED_TRACE(item.mode);
        Variables::cen_membretado = QLatin1String(item.mode);
        QFile::remove(printed(QStringLiteral("IMG003.pdf")));
        ImagingPrintouts(panel()).IMG004();
        const PdfReadBack pdf(printed(QStringLiteral("IMG003.pdf")));
        // The long clinical diagnosis stops above the next label and ends on a page of its own; the
        // sections below it follow its end there, each under its label, and the signature caption
        // closes them there.
        ASSERT_EQ(pdf.pageCount(), 3);
        EXPECT_EQ(pdf.rowAt(1, item.label), QStringLiteral("Paciente Fecha"));
        EXPECT_TRUE(pdf.rowAt(1, item.heading).contains(QStringLiteral("agudo")));
        const QString continued = pdf.wordsInRows(1).join(QLatin1Char(' '));
        EXPECT_TRUE(continued.contains(QStringLiteral("agudo Diagnóstico ultrasonográfico: Quiste simple "
                                                      "Descripción sonográfica: Ovario derecho aumentado")))
            << continued.toStdString();
        EXPECT_EQ(pdf.allText().count(QStringLiteral("pélvico")), 300);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        EXPECT_EQ(pdf.rowAt(0, item.label), QStringLiteral("Paciente Fecha"));
        EXPECT_EQ(pdf.rowAt(0, item.value), PatientName + QStringLiteral(" 5/3/2024"));
        EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("5/3/2024")).right(), 584, 2);
        EXPECT_EQ(pdf.rowAt(0, item.heading), QStringLiteral("ULTRASONIDO"));
        EXPECT_EQ(pdf.rowAt(0, 275), QStringLiteral("Diagnóstico Clínico:"));
        EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("ultrasonográfico")));
        EXPECT_FALSE(pdf.text(0).contains(Caption));
        EXPECT_GT(pdf.boxOf(1, QStringLiteral("Firma")).top(), pdf.boxOf(1, QStringLiteral("aumentado")).bottom());
        EXPECT_EQ(pdf.text(0).contains(QStringLiteral("Clínica Sanvora")), item.mode == QLatin1String("C"));
        // The pictures' page names the patient too; the grid stands under that line.
        EXPECT_EQ(pdf.rowAt(2, item.value), PatientName + QStringLiteral(" 5/3/2024"));
        const double drop = item.heading - 40;
        EXPECT_EQ(pdf.pictureSizes(2), QList<QSize>(2, QSize(40, 30)));
        expectPictures(pdf, 2, {{1, QRectF(158, 40 + drop, 145, 145)}, {6, QRectF(306, 190 + drop, 145, 145)}});
        EXPECT_TRUE(blankAt(pdf, 2, QPointF(83, 112 + drop)));
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// The ultrasound texts are typed on their own sub-page, stored with the report and printed by
// the ultrasound layout.
TEST_F(ImagingPrintTest, UltrasoundTextsTypedOnTheirSubPageAreStoredAndPrinted)
{
    openReport();
    QTest::mouseClick(find<SegmentedControl>(QStringLiteral("SegmentedControlImagenes"))->segment(3), Qt::LeftButton);
    const struct {
        const char* field;
        QString typed;
    } texts[] = {
        {"img_dxclinico", QStringLiteral("Dolor pélvico")},
        {"img_dxusg", QStringLiteral("Quiste simple de ovario")},
        {"img_sonografica", QStringLiteral("Ovario derecho de 42 mm con imagen anecoica.")},
    };
    for (const auto& text : texts) {
        auto* area = find<QPlainTextEdit>(QLatin1String(text.field));
        ASSERT_TRUE(area->isVisible()) << text.field;
        QTest::mouseClick(area->viewport(), Qt::LeftButton);
        type(area, text.typed);
    }
    press(QStringLiteral("Canvas89"));
    for (const auto& text : texts)
        EXPECT_EQ(stored(ReportId, QLatin1String(text.field)).toString(), text.typed) << text.field;

    QFile::remove(printed(QStringLiteral("IMG003.pdf")));
    ImagingPrintouts(panel()).IMG004();
    const PdfReadBack pdf(printed(QStringLiteral("IMG003.pdf")));
    ASSERT_EQ(pdf.pageCount(), 2);
    const QString printedText = pdf.text(0).simplified();
    for (const auto& text : texts)
        EXPECT_TRUE(printedText.contains(text.typed)) << text.field << ": " << printedText.toStdString();
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

} // namespace

// The diagnoses typed or picked under the page's "Diagnósticos:" print under that caption right
// after the report text, one a line, an empty box leaving no line; the photo sheet, which prints no
// report text, prints none of them and keeps to its one page. With every box empty nothing of them
// prints.
TEST_F(ImagingPrintTest, TheTypedDiagnosesPrintUnderTheirCaptionAfterTheReportTextInEveryLayout)
{
    setTags(QStringLiteral("Paciente Fecha TITULO REPORTE Medico Firma"));
    execute(QStringLiteral("UPDATE imagenes SET img_dx1=?, img_dx3=? WHERE img_ID=?"),
            {QStringLiteral("Gastritis crónica"), QStringLiteral("Colelitiasis"), ReportId});
    openReport();
    const struct {
        int segment;
        const char* file;
    } layouts[] = {{0, "IMG0001.pdf"}, {1, "IMG0001.pdf"}, {3, "IMG001.pdf"}, {4, "IMG001.pdf"},
                   {5, "IMG002.pdf"},  {6, "IMG003.pdf"}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.segment);
        const PdfReadBack pdf = printIn(layout.segment, QLatin1String(layout.file));
        const QRectF caption = pdf.boxOf(0, QStringLiteral("Diagnósticos:"));
        const QRectF first = pdf.boxOf(0, QStringLiteral("Gastritis"));
        const QRectF second = pdf.boxOf(0, QStringLiteral("Colelitiasis"));
        ASSERT_FALSE(caption.isEmpty());
        const QRectF text = pdf.boxOf(0, QStringLiteral("anteversión"));
        EXPECT_GT(caption.top(), text.bottom());
        EXPECT_LT(caption.top(), text.bottom() + 25);
        EXPECT_LT(second.bottom(), 685); // above the physician's name
        EXPECT_EQ(pdf.rowAt(0, first.top()), QStringLiteral("Gastritis crónica"));
        EXPECT_GT(first.top(), caption.bottom() - 1);
        EXPECT_GT(second.top(), first.bottom() - 1);
        EXPECT_LT(second.top(), first.bottom() + 6); // the empty box between leaves no line
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
    const PdfReadBack photoSheet = printIn(2, QStringLiteral("IMG0002.pdf"));
    EXPECT_EQ(photoSheet.pageCount(), 1);
    EXPECT_FALSE(photoSheet.allText().contains(QStringLiteral("Diagnósticos")));
    EXPECT_FALSE(photoSheet.allText().contains(QStringLiteral("Gastritis")));

    execute(QStringLiteral("UPDATE imagenes SET img_dx1='', img_dx3='' WHERE img_ID=?"), {ReportId});
    openReport();
    EXPECT_FALSE(printIn(1, QStringLiteral("IMG0001.pdf")).allText().contains(QStringLiteral("Diagnósticos")));
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// A long report with five diagnoses under a name that wraps, on "R-F 2" and "R-F 8", from a report
// whose diagnoses end with room to spare on its last page to one whose diagnoses end at its
// footer: the physician's name and the signature caption follow the last diagnosis on its page,
// or take the last diagnoses along to the next; they never stand alone on a page of their own.
TEST_F(ImagingPrintTest, TheSignatureNeverStandsAloneAfterALongReport)
{
    const QStringList diagnoses{QStringLiteral("Gastritis crónica"), QStringLiteral("Colelitiasis"),
                                QStringLiteral("Esteatosis hepática"), QStringLiteral("Quiste renal"),
                                QStringLiteral("Hernia hiatal")};
    execute(QStringLiteral("UPDATE imagenes SET img_dx1=?, img_dx2=?, img_dx3=?, img_dx4=?, img_dx5=? WHERE img_ID=?"),
            {diagnoses[0], diagnoses[1], diagnoses[2], diagnoses[3], diagnoses[4], ReportId});
    execute(QStringLiteral("UPDATE paciente SET paciente_apellidos=?, paciente_nombre=? WHERE paciente_ID=?"),
            {QStringLiteral("Hernández-Montealegre Pérez de la Concepción Villaseñor"),
             QStringLiteral("María Fernanda Guadalupe Josefina Esperanza"), QLatin1String(PatientId)});
    setTags(QStringLiteral("Paciente Fecha TITULO Medico Firma"));
    // The longer report of each pair ends its diagnoses too near the footer for the signature.
    const struct {
        int segment;
        const char* file;
        const char* mode;
        int lines;
    } cases[] = {
        {3, "IMG001.pdf", "C", 124},  {3, "IMG001.pdf", "C", 129},  {3, "IMG001.pdf", "NM", 127},
        {3, "IMG001.pdf", "NM", 132}, {5, "IMG002.pdf", "C", 122},  {5, "IMG002.pdf", "C", 127},
        {5, "IMG002.pdf", "NM", 125}, {5, "IMG002.pdf", "NM", 130},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(QStringLiteral("segment %1, %2, %3 lines").arg(item.segment).arg(QLatin1String(item.mode)).arg(item.lines).toStdString());
        QStringList lines;
        for (int line = 1; line <= item.lines; ++line)
            lines << QStringLiteral("línea%1 del reporte").arg(line, 3, 10, QLatin1Char('0'));
        execute(QStringLiteral("UPDATE imagenes SET img_contenido=? WHERE img_ID=?"), {lines.join(QLatin1Char('\r')), ReportId});
        openReport();
        Variables::cen_membretado = QLatin1String(item.mode);
        const PdfReadBack pdf = printIn(item.segment, QLatin1String(item.file));
        ASSERT_TRUE(pdf.isValid());
        EXPECT_EQ(pdf.wordsStartingWith(QStringLiteral("línea")).size(), item.lines);
        for (const QString& diagnosis : diagnoses)
            EXPECT_EQ(pdf.allText().count(diagnosis), 1) << diagnosis.toStdString();
        EXPECT_EQ(pdf.allText().count(Caption), 1);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        // On the last page, under the last diagnosis.
        const int last = pdf.pageCount() - 1;
        const QRectF caption = pdf.boxOf(last, QStringLiteral("Firma"));
        const QRectF end = pdf.boxOf(last, QStringLiteral("hiatal"));
        EXPECT_FALSE(caption.isEmpty());
        EXPECT_FALSE(end.isEmpty()) << "the signature stands alone on page " << last + 1;
        if (caption.isEmpty() || end.isEmpty())
            continue;
        EXPECT_GT(caption.top(), end.bottom());
        EXPECT_LT(caption.bottom(), QLatin1String(item.mode) == QLatin1String("C") ? 728 : 774);
    }
    EXPECT_TRUE(messagesBesidesNoPrinter().isEmpty());
}

// Camera pictures in the printouts, decoded away from the window's thread.
class CameraReportPrintTest : public ImagingPrintTest {};
BACKGROUND_WORK_SUITE(CameraReportPrintTest);

// Ten camera photographs printed in "R-F 10": the window goes on drawing while their copies are
// decoded, and every one is printed. Decoding them on the window's thread holds it at least as long
// as the decodes alone take here.
TEST_F(CameraReportPrintTest, ThePicturesAreDecodedWhileTheWindowDraws)
{
    // One statement: every further one would write the whole row, pictures and all, again.
    QStringList columns;
    QVariantList pictures;
    for (int slot = 0; slot < Slots; ++slot) {
        columns << QStringLiteral("img_foto%1=?").arg(slot + 1);
        pictures << grainyCameraJpeg();
    }
    execute(QStringLiteral("UPDATE imagenes SET %1 WHERE img_ID=%2").arg(columns.join(u','), QString::number(ReportId)), pictures);
    openReport();
    QElapsedTimer bare;
    bare.start();
    for (int slot = 0; slot < Slots; ++slot)
        ASSERT_FALSE(PictureDecoder::jpegWithin(grainyCameraJpeg(), ReportPictures::pixelsFor(QSizeF(145, 145))).isNull());
    const double decodes = double(bare.elapsed());

    std::optional<PdfReadBack> pdf;
    const double stall = longestStallDuring([&] { pdf.emplace(printIn(6, QStringLiteral("IMG003.pdf"))); });
    EXPECT_LT(stall, decodes / 2) << "the window waited for the pictures, which take " << decodes << " ms to decode";
    ASSERT_EQ(pdf->pageCount(), 2);
    EXPECT_EQ(pdf->pictureSizes(1).size(), Slots);
}
