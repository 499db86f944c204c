#pragma once

#include "platform/PrintSystemClient.h"
#include "platform/PrintSystemQuery.h"
#include "platform/PrinterList.h"

#include <QDialog>

#include <chrono>

class QListWidget;
class QPushButton;
class QSpinBox;

namespace platform {

// Where the user chooses the printer and the number of copies. It opens at once and fills its
// list when the print system answers, which may take seconds: the list says it is searching
// meanwhile, and says so when no printer is found or the print system does not answer, with
// "Imprimir" disabled until a printer is chosen. "Imprimir" closes the dialog once the print system
// answered for the printer's settings, so that the printer is then made without waiting on a
// server that stopped answering.
class PrintDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintDialog(const PrintSystemClient& client = {}, QWidget* parent = nullptr,
                         std::chrono::milliseconds patience = PrintSystemQuery::Patience);

    // The printer chosen; empty while none is.
    QString chosenPrinter() const;
    int copies() const;

private:
    void askForChosenPrinter();
    void showPrinters(const PrinterList& printers);
    void showNoAnswer();
    void showNotice(const QString& text);
    void updatePrintButton();

    const PrintSystemClient m_client;
    const std::chrono::milliseconds m_patience;
    QListWidget* m_printers;
    QSpinBox* m_copies;
    QPushButton* m_print;
};

} // namespace platform
