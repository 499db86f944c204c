/*
 * Wraps a QProgressDialog that appears at once, takes percents and texts, and passes its cancel on
 * as a signal.
 */
#include "platform/ProgressDialog.h"

#include <QProgressDialog>

namespace platform {

// A null button text makes QProgressDialog leave the cancel button out.
ProgressDialog::ProgressDialog(QWidget* owner, const QString& title, const QString& text, bool cancellable)
    : m_dialog(new QProgressDialog(text, cancellable ? QStringLiteral("Cancelar") : QString(), 0, 100, owner))
{
    m_dialog->setObjectName(QStringLiteral("Progreso"));
    m_dialog->setWindowTitle(title);
    // A modal bar would run the event loop inside every setValue.
    m_dialog->setWindowModality(Qt::NonModal);
    // Otherwise reaching 100 would reset and hide the bar while the work may still go on.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(0);
    m_dialog->setValue(0);
    connect(m_dialog, &QProgressDialog::canceled, this, &ProgressDialog::cancelled);
    m_dialog->show();
}

ProgressDialog::~ProgressDialog()
{
    delete m_dialog;
}

void ProgressDialog::setPercent(int percent)
{
    if (percent < 0) {
        // Qt shows a range of 0 to 0 as a busy bar; the next percent from 0 up restores 0 to 100.
        m_dialog->setRange(0, 0);
        return;
    }
    m_dialog->setRange(0, 100);
    m_dialog->setValue(percent);
}

void ProgressDialog::setText(const QString& text)
{
    m_dialog->setLabelText(text);
}

void ProgressDialog::forbidCancel()
{
    m_dialog->setCancelButton(nullptr);
}

} // namespace platform
