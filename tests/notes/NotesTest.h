#pragma once

#include "SignedInTest.h"

#include "notes/NotasPage.h"

#include <QMap>
#include <QVariant>

class RecordList;

// A signed-in window with patient 7 ("Luna", "Ana") to open the progress-note page on.
class NotesTest : public SignedInTest {
protected:
    static constexpr int PatientId = 7;

    void SetUp() override;

    NotasPage& page() { return panel().notas(); }
    RecordList& list();

    // Stores a note of `patient` with the given columns besides its keys and date.
    void storeNote(int id, int idn, const QString& date, const QMap<QString, QVariant>& columns = {},
                   int patient = PatientId);
    // Chooses the patient in the patient list, then follows the label of page `from` that leads
    // to the notes, as a user does, under `specialty`.
    void openNotes(int specialty, int from = 0);

    // The text of the control named `name` on the page.
    QString shown(const QString& name);
    void type(const QString& name, const QString& text);
    // Every column of the note as stored, NULLs as invalid variants.
    QMap<QString, QVariant> storedNote(int id);
    // The list's tags, top to bottom.
    QList<qint64> listedKeys();
};
