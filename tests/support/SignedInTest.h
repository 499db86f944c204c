#pragma once

#include "DatabaseTest.h"

#include "mainwindow/Panel.h"

#include <QPointer>

class RecordList;

// DatabaseTest plus the default account signed in and the main window open on it.
class SignedInTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Panel& panel() { return *panel_; }

    // The widget of the main window whose object name is `name`; fails the test when missing.
    template <typename Widget>
    Widget* find(const QString& name)
    {
        auto* widget = panel_->findChild<Widget*>(name);
        EXPECT_TRUE(widget) << "no widget named " << name.toStdString();
        return widget;
    }

    // What a user does with the keyboard: brings `control` the focus and types `text` there;
    // brings a record list the focus and presses `key` in it.
    void typeKeys(QWidget* control, const QString& text);
    void pressKey(RecordList& list, Qt::Key key);

    // Stores patient 1, Elena Robles, created on 1 January 2026.
    void storeFirstPatient();

    // Lists every patient, chooses `patientId` in the patient list and follows the label that
    // leads to `page`, as a user opens a patient's record.
    void openFromPatientList(qint64 patientId, int page);

private:
    QPointer<Panel> panel_;
};
