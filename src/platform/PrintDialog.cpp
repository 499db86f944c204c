#include "platform/PrintDialog.h"

#include "widgets/SecondaryWindow.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr int MostCopies = 99;

} // namespace

PrintDialog::PrintDialog(const PrintSystemClient& client, QWidget* parent, std::chrono::milliseconds patience)
    : QDialog(parent)
    , m_client(client)
    , m_patience(patience)
    , m_printers(new QListWidget(this))
    , m_copies(new QSpinBox(this))
    , m_print(new QPushButton(QStringLiteral("Imprimir"), this))
{
    setObjectName(QStringLiteral("PrintDialog"));
    setWindowTitle(QStringLiteral("Imprimir"));

    m_printers->setObjectName(QStringLiteral("printerList"));
    m_printers->setWordWrap(true);
    m_copies->setObjectName(QStringLiteral("copies"));
    m_copies->setRange(1, MostCopies);
    m_copies->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_print->setObjectName(QStringLiteral("printButton"));
    m_print->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_print, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::askForChosenPrinter);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Impresora:"), m_printers);
    form->addRow(QStringLiteral("Copias:"), m_copies);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(m_printers, &QListWidget::itemSelectionChanged, this, &PrintDialog::updatePrintButton);
    auto* search = new PrintSystemQuery(m_client.printers(), m_patience, this);
    connect(search, &PrintSystemQuery::answered, this,
            [this](const QByteArray& output) { showPrinters(PrinterList::fromLpstat(output)); });
    connect(search, &PrintSystemQuery::unanswered, this, &PrintDialog::showNoAnswer);
    showNotice(QStringLiteral("Buscando impresoras…"));
    SecondaryWindow::fitTitle(this);
}

QString PrintDialog::chosenPrinter() const
{
    const QList<QListWidgetItem*> chosen = m_printers->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

int PrintDialog::copies() const
{
    return m_copies->value();
}

// The choice stands while the print system is asked; one that does not answer leaves nothing to
// print on but the notice.
void PrintDialog::askForChosenPrinter()
{
    m_printers->setEnabled(false);
    m_print->setEnabled(false);
    setCursor(Qt::BusyCursor);
    auto* asking = new PrintSystemQuery(m_client.printerSettings(chosenPrinter()), m_patience, this);
    connect(asking, &PrintSystemQuery::answered, this, &QDialog::accept);
    connect(asking, &PrintSystemQuery::unanswered, this, [this, asking] {
        asking->deleteLater();
        unsetCursor();
        m_printers->setEnabled(true);
        showNoAnswer();
    });
}

void PrintDialog::showPrinters(const PrinterList& printers)
{
    if (printers.names.isEmpty()) {
        showNotice(QStringLiteral("No se encontró ninguna impresora. Instale una en la configuración del "
                                  "sistema."));
        return;
    }
    m_printers->clear();
    m_printers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_printers->addItems(printers.names);
    const QList<QListWidgetItem*> preferred = m_printers->findItems(printers.defaultName, Qt::MatchExactly);
    m_printers->setCurrentItem(preferred.isEmpty() ? m_printers->item(0) : preferred.first());
    m_printers->setFocus();
}

void PrintDialog::showNoAnswer()
{
    showNotice(QStringLiteral("El sistema de impresión no responde. Cierre esta ventana y vuelva a "
                              "intentarlo más tarde."));
}

// A notice stands alone in the list, where the printers would be, and cannot be chosen.
void PrintDialog::showNotice(const QString& text)
{
    m_printers->clear();
    m_printers->setSelectionMode(QAbstractItemView::NoSelection);
    auto* notice = new QListWidgetItem(text, m_printers);
    notice->setFlags(Qt::ItemIsEnabled);
    m_printers->setCurrentRow(-1);
    updatePrintButton();
}

void PrintDialog::updatePrintButton()
{
    m_print->setEnabled(!chosenPrinter().isEmpty());
}

} // namespace platform
