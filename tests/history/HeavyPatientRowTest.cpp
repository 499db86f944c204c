#include "HistoryTest.h"

#include "EncodedPicture.h"
#include "PdfReadBack.h"
#include "ReadsByThread.h"
#include "SlowDisk.h"
#include "database/RecordSet.h"
#include "history/AttachmentSlots.h"
#include "history/HistoryControls.h"
#include "pregnancy/ControlPrenatal.h"
#include "platform/Folders.h"
#include "pregnancy/EstudiosGO.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

namespace {

// Half the third of a second the window spends reading past a camera's photo, and above what a
// loaded machine takes to make a window (over 100 ms on two cores running eight tests).
constexpr double BoundedStall = 150;

QString textOf(QWidget* window, const char* name)
{
    return HistoryControls::text(window->findChild<QWidget*>(QLatin1String(name)));
}

void typeInto(QWidget* window, const char* name, const QString& text)
{
    HistoryControls::setText(window->findChild<QWidget*>(QLatin1String(name)), text);
}

} // namespace

// A patient whose photo and first attachment came from a camera: megabytes in the row, before
// the columns of the history.
class HeavyPatientRowTest : public HistoryTest {
protected:
    void SetUp() override
    {
        // Made before the database opens, to see every connection's reads.
        reads.emplace(QStringLiteral("paciente"));
        HistoryTest::SetUp();
        if (HasFatalFailure())
            return;
        execute(QStringLiteral("UPDATE paciente SET foto=?, doc1=?, doc1n='camara.jpg', hc_peso='70', hc_cp_emp='12/05/2026', "
                               "hc_mastografia='Normal' WHERE paciente_ID=?"),
                {cameraJpeg(), cameraJpeg(), QLatin1String(PatientId)});
    }

    void TearDown() override
    {
        reads->stop();
        HistoryTest::TearDown();
        reads.reset();
    }

    std::optional<ReadsByThread> reads;

    QString storedColumn(const char* column)
    {
        std::optional<RecordSet> row = reader().SQLSelect(QStringLiteral("SELECT \"%1\" AS value FROM paciente WHERE paciente_ID=?")
                                                              .arg(QLatin1String(column)),
                                                          {QLatin1String(PatientId)});
        EXPECT_TRUE(row && !row->AfterLastRow());
        return row && !row->AfterLastRow() ? row->Text(QStringLiteral("value")) : QString();
    }
};

// The history arrives with its fields held, then shows the columns and the attachment's picture;
// what is typed is stored without the window ever waiting on the photo.
TEST_F(HeavyPatientRowTest, TheHistoryShowsAndStoresWithoutHoldingTheWindow)
{
    auto* attachments = page().findChild<AttachmentSlots*>();
    ASSERT_TRUE(attachments);
    const double shownStall = longestStallDuring([&] {
        openHistory(1);
        EXPECT_FALSE(control(QStringLiteral("hc_peso"))->isEnabled()) << "typed into before the history arrived";
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown(QStringLiteral("hc_peso")) == QStringLiteral("70"); }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !attachments->canvas(0)->backdrop().isNull(); }));
    });
    EXPECT_LT(shownStall, BoundedStall);
    EXPECT_TRUE(control(QStringLiteral("hc_peso"))->isEnabled());
    EXPECT_FALSE(attachments->canvas(0)->showsEmptySlot()) << "the camera's JPEG is a picture";
    EXPECT_EQ(attachments->nameField(0)->text(), QStringLiteral("camara.jpg"));

    type(QStringLiteral("hc_peso"), QStringLiteral("72"));
    const double storeStall = longestStallDuring([&] { EXPECT_TRUE(page().PacientesGuardarHC()); });
    EXPECT_LT(storeStall, BoundedStall);
    EXPECT_EQ(storedColumn("hc_peso"), QStringLiteral("72"));
    EXPECT_EQ(storedRow().value(QStringLiteral("foto")).toByteArray(), cameraJpeg());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// Until the history is there the page holds no one's history: a store writes nothing, and a page
// cleared meanwhile never shows the history that was on its way.
TEST_F(HeavyPatientRowTest, AHistoryOnItsWayIsNeitherStoredNorShownOnceCleared)
{
    openHistory(1);
    type(QStringLiteral("hc_peso"), QStringLiteral("99"));
    EXPECT_TRUE(page().PacientesGuardarHC());
    page().PacientesLimpiar();
    QTest::qWait(800);
    EXPECT_EQ(shown(QStringLiteral("hc_peso")), QString());
    EXPECT_TRUE(control(QStringLiteral("hc_peso"))->isEnabled());
    EXPECT_EQ(storedColumn("hc_peso"), QStringLiteral("70"));
}

// The prenatal checklist and the studies of the same patient open and store the same way.
TEST_F(HeavyPatientRowTest, ThePrenatalAndStudiesWindowsOpenAndStoreWithoutHoldingTheWindow)
{
    const struct {
        const char* name;
        std::function<QWidget*()> open;
        std::function<bool(QWidget*)> store;
        const char* field;
        const char* before;
    } windows[] = {
        {"Control Prenatal", [&] { return ControlPrenatal::open(&panel(), QLatin1String(PatientId)); },
         [](QWidget* window) { return static_cast<ControlPrenatal*>(window)->Guardar(); }, "hc_cp_emp", "12/05/2026"},
        {"Estudios", [&] { return EstudiosGO::openForHistory(&panel(), QLatin1String(PatientId)); },
         [](QWidget* window) { return static_cast<EstudiosGO*>(window)->GuardarHC(); }, "hc_mastografia", "Normal"},
    };
    for (const auto& item : windows) {
        SCOPED_TRACE(item.name);
        QPointer<QWidget> window;
        const double openStall = longestStallDuring([&] {
            window = item.open();
            EXPECT_FALSE(window->findChild<QWidget*>(QLatin1String(item.field))->isEnabled());
            EXPECT_TRUE(QTest::qWaitFor([&] { return textOf(window, item.field) == QLatin1String(item.before); }));
        });
        EXPECT_LT(openStall, BoundedStall);
        EXPECT_TRUE(window->findChild<QWidget*>(QLatin1String(item.field))->isEnabled());

        typeInto(window, item.field, QStringLiteral("escrito"));
        const double storeStall = longestStallDuring([&] { EXPECT_TRUE(item.store(window)); });
        EXPECT_LT(storeStall, BoundedStall);
        EXPECT_EQ(storedColumn(item.field), QStringLiteral("escrito"));
        delete window;
    }
    EXPECT_EQ(storedRow().value(QStringLiteral("foto")).toByteArray(), cameraJpeg());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// The printout takes the studies it prints from the row away from the window's thread, which
// never reads past the photo for them.
TEST_F(HeavyPatientRowTest, TheHistoryPrintoutReadsTheRowAwayFromTheWindow)
{
    execute(QStringLiteral("UPDATE paciente SET hc_infecciones='Candidiasis' WHERE paciente_ID=?"), {QLatin1String(PatientId)});
    find<QCheckBox>(QStringLiteral("CheckBoxImpresion"))->setChecked(false);
    openHistory(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(QStringLiteral("hc_peso")) == QStringLiteral("70"); }));
    const QString file = QDir(platform::folders().privateTemporary()).filePath(QStringLiteral("HC0001.pdf"));
    QFile::remove(file);

    reads->start();
    QTest::mousePress(find<QWidget>(QStringLiteral("Canvas94")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }));
    reads->stop();
    EXPECT_EQ(reads->statementsOnWindowThread().filter(QStringLiteral("hc_infecciones")), QStringList())
        << "the window's thread read the studies past the photo: " << reads->statementsOnWindowThread().join(u'\n').toStdString();
    EXPECT_EQ(reads->blobRowsOnWindowThread(), 0) << "the window's thread read the photo";
    const PdfReadBack pdf(file);
    ASSERT_TRUE(pdf.isValid());
    QString printed;
    for (int page = 0; page < pdf.pageCount(); ++page)
        printed += pdf.text(page);
    EXPECT_TRUE(printed.contains(QStringLiteral("Infecciones frecuentes: Candidiasis"))) << "the studies were not printed";
}
