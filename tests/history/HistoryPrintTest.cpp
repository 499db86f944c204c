/*
 * Prepares a named patient for the print tests, triggers the printout through the icon and reads
 * words back from the PDF by their position. Presses write to fixed file names in the private
 * temporary folder, so old files have to be removed before a press whose output is read.
 */
#include "HistoryPrintTest.h"

#include "app/App.h"
#include "app/Variables.h"
#include "patients/PacientesPage.h"
#include "platform/Folders.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>

void HistoryPrintTest::SetUp()
{
    HistoryTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so it has to be asked for here
    // before the window is used.
    if (HasFatalFailure())
        return;
    execute(QStringLiteral("UPDATE paciente SET paciente_apellidos='Pérez López', paciente_nombre='Ana' WHERE "
                           "paciente_ID=?"),
            {QLatin1String(PatientId)});
    auto* printDialog = find<QCheckBox>(QStringLiteral("CheckBoxImpresion"));
    ASSERT_TRUE(printDialog);
    printDialog->setChecked(false);
    // A file left by an earlier run could otherwise pass for the result of the next press.
    removePrintouts();
}

void HistoryPrintTest::openPatient(int specialty)
{
    app().Especialidad = specialty;
    Variables::mCurrentPacienteID = QLatin1String(PatientId);
    panel().pacientes().PacientesMostrarFicha(QLatin1String(PatientId));
    openHistory(specialty);
}

void HistoryPrintTest::pressPrint()
{
    auto* icon = find<QWidget>(QStringLiteral("Canvas94"));
    ASSERT_TRUE(icon);
    QTest::mousePress(icon, Qt::LeftButton);
}

QString HistoryPrintTest::printedFile(const QString& name) const
{
    return QDir(platform::folders().privateTemporary()).filePath(name);
}

void HistoryPrintTest::removePrintouts() const
{
    for (const char* name : {"HC0001.pdf", "HC0002.pdf", "HC0003.pdf"})
        QFile::remove(printedFile(QLatin1String(name)));
}

QString HistoryPrintTest::textIn(const PdfReadBack& pdf, int page, const QRectF& region)
{
    QList<PdfReadBack::Word> found;
    for (const PdfReadBack::Word& word : pdf.words(page)) {
        // Only the top-left corner decides, so a word that starts inside the region counts whole
        // even if it runs past the edge.
        if (region.contains(word.box.topLeft()))
            found << word;
    }
    std::stable_sort(found.begin(), found.end(), [](const PdfReadBack::Word& a, const PdfReadBack::Word& b) {
        // Tops are rounded to whole points so that small differences within one line do not
        // outrank the left-to-right order.
        const int aTop = qRound(a.box.top());
        const int bTop = qRound(b.box.top());
        return aTop != bTop ? aTop < bTop : a.box.left() < b.box.left();
    });
    QStringList texts;
    for (const PdfReadBack::Word& word : found)
        texts << word.text;
    return texts.join(QLatin1Char(' '));
}

QString HistoryPrintTest::rowAt(const PdfReadBack& pdf, int page, double y, double left, double right)
{
    // The band reaches from one point above y to four below: y = 20 takes words whose tops lie
    // between 19 and 24.
    return textIn(pdf, page, QRectF(left, y - 1, right - left, 5));
}
