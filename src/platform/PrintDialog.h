#pragma once

#include "platform/PrinterList.h"
#include "platform/PrinterQuery.h"

#include <QDialog>

#include <chrono>

class QListWidget;
class QPushButton;
class QSpinBox;

namespace platform {

// Where the user chooses the printer and the number of copies. It opens at once and fills its
// list when the print system answers, which may take seconds: the list says it is searching
// meanwhile, and says so when no printer is found or the print system does not answer, with
// "Imprimir" disabled until a printer is chosen.
class PrintDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintDialog(const PrinterListSource& source = systemPrinters, QWidget* parent = nullptr,
                         std::chrono::milliseconds patience = PrinterQuery::Patience);

    // The printer chosen; empty while none is.
    QString chosenPrinter() const;
    int copies() const;

private:
    void showPrinters(const PrinterList& printers);
    void showNotice(const QString& text);
    void updatePrintButton();

    QListWidget* m_printers;
    QSpinBox* m_copies;
    QPushButton* m_print;
    PrinterQuery* m_query;
};

} // namespace platform
