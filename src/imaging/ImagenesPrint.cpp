// The imaging page's print icon and what its printouts read of the page.
#include "imaging/ImagenesPage.h"

#include "app/App.h"
#include "app/Variables.h"
#include "imaging/ImagingPrintouts.h"
#include "mainwindow/Panel.h"
#include "platform/Dialogs.h"
#include "platform/SystemLog.h"
#include "widgets/PickListCombo.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <exception>

namespace {

// The report to print was deleted (by another copy of the application) after it was stored and
// before its row and pictures were read.
QString deletedReportMessage(const QString& title)
{
    const QString named = title.isEmpty() ? QString() : QStringLiteral(" «%1»").arg(title);
    return QStringLiteral("No se imprimió el documento con imágenes%1: ya no existe, porque se eliminó mientras se "
                          "preparaba la impresión. Elige otro documento de la lista.")
        .arg(named);
}

} // namespace

QString ImagenesPage::title() const
{
    return m_title->text();
}

QString ImagenesPage::content() const
{
    return m_content->toPlainText();
}

QStringList ImagenesPage::diagnoses() const
{
    QStringList texts;
    for (const PickListCombo* diagnosis : m_diagnosisBoxes)
        texts.append(diagnosis->currentText());
    return texts;
}

QString ImagenesPage::clinicalDiagnosis() const
{
    return m_dxClinico->toPlainText();
}

QString ImagenesPage::ultrasoundDiagnosis() const
{
    return m_dxUsg->toPlainText();
}

QString ImagenesPage::sonographicDescription() const
{
    return m_sonografica->toPlainText();
}

int ImagenesPage::chosenLayout() const
{
    return m_layoutSelector->selectedIndex();
}

// Stores the report and prints it as the page shows it, which is as stored, once its pictures
// have arrived from the background reader. A failed store has shown its message and keeps what
// was typed on the page: nothing is printed. A report deleted before its row and pictures were
// read is said, and the list and page then show what is left, as after a delete.
void ImagenesPage::Canvas92_MouseDown()
{
    if (m_imgID->text().isEmpty())
        return;
    const bool stored = storeAndWait();
    const QString shown = m_panel.state().mCurrentImagenesID;
    // The store filled the list again without a selection; the page already shows the report, so
    // its row is selected without loading it once more.
    const int row = m_list->findRowByTag(QVariant(shown.toLongLong()));
    if (row >= 0) {
        const QSignalBlocker keepPage(m_list);
        m_list->selectRow(row);
        m_panel.state().Lista1 = row;
    }
    if (!stored)
        return;
    const auto print = [this] {
        // Whatever a layout runs into ends that printout, never the application or the user's work.
        try {
            ImagingPrintouts(m_panel).ImagenesImprimir();
        } catch (const std::exception& failure) {
            const QString reason = QString::fromStdString(failure.what());
            platform::systemLog().write(QStringLiteral("Imaging printout failed: ") + reason);
            platform::dialogs().MsgBox(QStringLiteral("Error: ") + reason);
        }
    };
    const auto deleted = [this, title = m_title->text()] {
        ImagenesLista(Variables::mCurrentPacienteID, QString());
        ImagenesLimpiar();
        ImagenesActivar(false);
        platform::dialogs().MsgBox(deletedReportMessage(title));
    };
    whenPicturesRead(print, deleted);
}
