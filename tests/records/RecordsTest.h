#pragma once

#include "SignedInTest.h"

#include "platform/MoviePlayer.h"
#include "records/ContainerDatos.h"

#include <QPoint>
#include <QStringList>

class AnswerBlock;

// A signed-in window under the custom specialty with one patient, and the custom record at
// hand. Movie players are stand-ins that play nothing.
class RecordsTest : public SignedInTest {
protected:
    static constexpr const char* PatientId = "7";

    void SetUp() override;
    void TearDown() override;

    ContainerDatos& container();
    // Opens the clinical history of the current patient, as the sub-navigation does.
    void openRecord(const QString& patientId = QLatin1String(PatientId));
    // A press on the title of menu `menu`.
    void pressMenu(int menu);
    // A left-button press on the widget named `name` inside `parent`.
    void press(QWidget* parent, const QString& name);
    void typeInto(QWidget* parent, const QString& name, const QString& text);

    // A record field of `category`; its id.
    QString addField(const QString& category, const QString& nombre, const QString& size = {},
                     const QString& type = {});
    // The stored columns of the patient's answer to the field named `nombre`, "NULL" for NULL.
    QStringList answer(const QString& nombre, const QString& patientId = QLatin1String(PatientId));
    int answerCount(const QString& category, const QString& patientId = QLatin1String(PatientId));

    // The block of menu `menu` showing `nombre`.
    AnswerBlock* block(int menu, const QString& nombre);

private:
    std::unique_ptr<platform::MoviePlayers> previousPlayers_;
};
