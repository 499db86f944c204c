#pragma once

#include "SignedInTest.h"

#include "imaging/ImagenesPage.h"
#include "imaging/PictureSlotCanvas.h"
#include "widgets/RecordList.h"

#include <QColor>
#include <QMap>
#include <QSize>
#include <QVariant>

class QMimeData;

// A signed-in window with a patient whose imaging reports the tests write straight into the
// database, and helpers to open the imaging page and read back what it stored.
class ImagingTest : public SignedInTest {
protected:
    static constexpr const char* PatientId = "7";

    void SetUp() override;

    ImagenesPage& page() { return panel().imagenes(); }
    RecordList* list() { return find<RecordList>(QStringLiteral("ListboxImagenes")); }
    PictureSlotCanvas* canvas(int slot) { return find<PictureSlotCanvas>(QStringLiteral("img_%1").arg(slot + 1)); }

    // The bytes of a JPEG file of one colour.
    static QByteArray jpeg(const QSize& size, const QColor& colour);
    // Writes `bytes` to a file of the test's home and answers its path.
    QString writeFile(const QString& name, const QByteArray& bytes);

    // Waits until every slot of the report shown shows its picture or the empty slot: the
    // pictures are decoded away from the window's thread. False when they never come.
    bool waitForPictures();
    // Waits until the report chosen in the list shows: its row is read away from the window's
    // thread. False when it never comes.
    bool waitForReport();
    // Waits until the picture files given to slots are taken and stored: they are decoded and
    // encoded away from the window's thread. False when they never are.
    bool waitForTakenPictures();

    // Inserts a report of the patient; `columns` adds any other column (pictures as bytes).
    void insertReport(int id, int number, const QString& date, const QString& title,
                      const QMap<QString, QVariant>& columns = {});
    // Opens the imaging page of the patient through its own label, and waits for the report it
    // chooses, if any.
    void openPage();
    void press(const QString& name);
    void pointerEnters(QWidget* widget);
    // Types `text` into `widget` key by key, accented letters included.
    static void type(QWidget* widget, const QString& text);
    // Drags `data` onto slot `target` and drops it there when the slot takes it.
    void dropData(int target, const QMimeData* data);

    // What the page handed to the background writer is written, and its outcome told.
    void waitForTheWriter();
    // A column of report `id` as stored once the writer wrote what it was given (NULL as an
    // invalid variant).
    QVariant stored(int id, const QString& column);
    // How many times a row of `imagenes` was updated since the test began, the writer done.
    int updates();
};
