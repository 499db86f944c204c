#pragma once

#include "SignedInTest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

class AttachmentCanvas;
class IconButton;

// A signed-in window with patients 7 and 8 and two progress notes of patient 7 (keys 3 and 4,
// the later one shown first), to work the attachment slots of both pages as a user does.
class AttachmentSlotsTest : public SignedInTest {
protected:
    static constexpr int Patient = 7;
    static constexpr int OtherPatient = 8;
    static constexpr int OlderNote = 3;
    static constexpr int ShownNote = 4;

    // One family of slots: its control prefix and the row its page shows.
    struct Slots {
        const char* prefix; // "hc" or "ne"
        const char* table;
        qint64 row;
    };
    static const Slots History;
    static const Slots Note;

    void SetUp() override;

    // Chooses `patient` in the patient list, as a click there does.
    void choosePatient(int patient);
    // Opens the page of `family` for patient 7 from the patient page: the history, or the notes
    // with the latest note shown.
    void open(const Slots& family);

    AttachmentCanvas* canvas(const Slots& family, int slot);
    IconButton* button(const Slots& family, const char* kind, int slot); // kind "docin", "docview" …
    QString nameField(const Slots& family, int slot);
    // Whether the view, export and delete buttons of the slot show (they always agree).
    bool fileButtonsShown(const Slots& family, int slot);

    // A press on a slot button, then the drop of local files on a canvas.
    void press(const Slots& family, const char* kind, int slot);
    void drop(const Slots& family, int slot, const QStringList& paths);
    // Chooses `path` in the open dialog of the slot's insert button.
    void insert(const Slots& family, int slot, const QString& path);

    // A file of the test's home with `bytes`.
    QString writeFile(const QString& name, const QByteArray& bytes);
    static QByteArray readFile(const QString& path);
    // A JPEG picture padded with zero bytes to exactly `size` bytes.
    static QByteArray jpegOfSize(int size);
    // A PDF document of one page.
    static QByteArray pdfDocument();

    // The cell as stored, read through a second connection; an invalid variant for NULL.
    QVariant stored(const Slots& family, const QString& column, qint64 row = 0);
    // Fills a slot's cells directly.
    void storeSlot(const Slots& family, int slot, const QVariant& bytes, const QVariant& name, qint64 row = 0);
};
