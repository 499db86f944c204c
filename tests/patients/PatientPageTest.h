#pragma once

#include "DatabaseTest.h"

#include "mainwindow/Panel.h"
#include "patients/PacientesPage.h"

#include <QMap>
#include <QPointer>
#include <QVariant>

#include <QLineEdit>
class RecordList;

// The default account signed in and the main window opened on demand, so that a test can
// store patients first and find them listed as the window opens.
class PatientPageTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the main window on first use.
    Panel& panel();
    PacientesPage& page() { return panel().pacientes(); }

    template <typename Widget>
    Widget* find(const QString& name)
    {
        auto* widget = panel().findChild<Widget*>(name);
        EXPECT_TRUE(widget) << "no widget named " << name.toStdString();
        return widget;
    }
    QLineEdit* field(const char* name);
    RecordList* list();

    // Stores a patient row with the given columns besides its key.
    void storePatient(int id, const QMap<QString, QVariant>& columns = {});
    // The patient's stored column, read through a second connection; "<NULL>" for NULL.
    QString stored(int id, const QString& column);

    // What a user does.
    void chooseRow(int row);
    void chooseMenuEntry(const QString& entry);
    void search(int criterion, const QString& text);

    // The surname column of every listed row, in order.
    QStringList listedSurnames();

private:
    QPointer<Panel> panel_;
};
