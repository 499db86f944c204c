#pragma once

#include "platform/PrintChoice.h"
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
// meanwhile, and says so when no printer is found, the print server is stopped or does not answer,
// with "Imprimir" disabled until a printer is chosen. A printer that cannot print now says why
// beside its name; one that refuses jobs cannot be chosen.
class PrintDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintDialog(const PrintSystemClient& client = {}, QWidget* parent = nullptr,
                         std::chrono::milliseconds patience = PrintSystemQuery::Patience);

    // The printer chosen (empty while none is), the copies and the printer's state.
    PrintChoice choice() const;

private:
    QString chosenPrinter() const;
    void showPrinters(const PrinterList& printers);
    void showAnswer(const PrintSystemAnswer& answer);
    void showNoAnswer();
    void showNotice(const QString& text);
    void updatePrintButton();

    PrinterList m_shown;
    QListWidget* m_printers;
    QSpinBox* m_copies;
    QPushButton* m_print;
};

} // namespace platform
