/*
 * Shows a dialog whose printer list is filled later by a PrintSystemQuery that the constructor
 * starts. Until then, and whenever there is nothing to choose, showNotice() puts one unselectable
 * line in the list. An answer goes through showAnswer() to showPrinters(), which replaces the
 * notice and remembers the printers in m_shown for choice(). An answer that arrives after the
 * patience ran out still replaces the notice. The print button follows the list's selection
 * throughout.
 */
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

// A printer that cannot print now says why beside its name, so that nobody sends a prescription
// to a printer that will hold it for hours.
QString shownName(const QString& name, PrinterList::State state)
{
    // The text is for display only; the plain name travels in the item's user data.
    switch (state) {
    case PrinterList::State::Ready:
        return name;
    case PrinterList::State::Stopped:
        return QStringLiteral("%1 (detenida: imprimirá cuando la pongan en marcha)").arg(name);
    case PrinterList::State::NotAccepting:
        return QStringLiteral("%1 (no acepta trabajos)").arg(name);
    case PrinterList::State::NotAnswering:
        return QStringLiteral("%1 (no responde: imprimirá cuando vuelva a responder)").arg(name);
    }
    return name;
}

} // namespace

PrintDialog::PrintDialog(const PrintSystemClient& client, QWidget* parent, std::chrono::milliseconds patience)
    : QDialog(parent)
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
    // Enter prints when the button is enabled.
    m_print->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_print, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Impresora:"), m_printers);
    form->addRow(QStringLiteral("Copias:"), m_copies);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Tied to the selection rather than to clicks, so the keyboard and the choice made by
    // showPrinters() count too.
    connect(m_printers, &QListWidget::itemSelectionChanged, this, &PrintDialog::updatePrintButton);
    // The query is already running when its signals are connected, which loses nothing: its timer,
    // the client's end and a failed start all reach it through the event loop. As a child of the
    // dialog it is destroyed with it, which ends the client.
    auto* search = new PrintSystemQuery(client.printers(), patience, this);
    connect(search, &PrintSystemQuery::answered, this, &PrintDialog::showAnswer);
    connect(search, &PrintSystemQuery::unanswered, this, &PrintDialog::showNoAnswer);
    // Needs m_print to exist, since a notice also updates the button.
    showNotice(QStringLiteral("Buscando impresoras…"));
    SecondaryWindow::fitTitle(this);
}

PrintChoice PrintDialog::choice() const
{
    const QString printer = chosenPrinter();
    // The state is the one in the last list shown, not asked for again; with no printer chosen it
    // is Ready, the default of stateOf().
    return {printer, m_copies->value(), m_shown.stateOf(printer)};
}

QString PrintDialog::chosenPrinter() const
{
    const QList<QListWidgetItem*> chosen = m_printers->selectedItems();
    // A notice carries no user data and cannot be selected, so it never yields a name.
    return chosen.isEmpty() ? QString() : chosen.first()->data(Qt::UserRole).toString();
}

void PrintDialog::showAnswer(const PrintSystemAnswer& answer)
{
    if (!answer.clientFound) {
        showNotice(QStringLiteral("Este equipo no tiene el sistema de impresión CUPS: no se puede imprimir. "
                                  "Instálelo (o pida a quien administra el equipo que lo haga)."));
        return;
    }
    // The output alone decides, not the exit code: text that does not say whether the server runs
    // is treated like no answer.
    const std::optional<PrinterList> printers = PrinterList::fromLpstat(answer.output);
    if (!printers) {
        showNoAnswer();
        return;
    }
    showPrinters(*printers);
}

void PrintDialog::showPrinters(const PrinterList& printers)
{
    // Tested before the names, because a stopped server lists none and the user would be told to
    // install a printer instead.
    if (!printers.serverRunning) {
        showNotice(QStringLiteral("El servidor de impresión de este equipo no está en marcha: ninguna impresora "
                                  "puede imprimir. Póngalo en marcha (o pida a quien administra el equipo que lo "
                                  "haga) y vuelva a intentarlo."));
        return;
    }
    if (printers.names.isEmpty()) {
        showNotice(QStringLiteral("No se encontró ninguna impresora. Instale una en la configuración del "
                                  "sistema."));
        return;
    }
    m_shown = printers;
    m_printers->clear();
    // Undoes the NoSelection left by a notice; without it the preferred printer below could not be
    // selected.
    m_printers->setSelectionMode(QAbstractItemView::SingleSelection);
    // The first printer that takes jobs, unless the default one does too. With A, B and C where B
    // is the default, A is taken first, B replaces it and C changes nothing; if B refuses jobs, A
    // stays.
    QListWidgetItem* preferred = nullptr;
    for (const QString& name : printers.names) {
        auto* item = new QListWidgetItem(shownName(name, printers.stateOf(name)), m_printers);
        item->setData(Qt::UserRole, name);
        // A job sent there would be refused: it is shown, and cannot be chosen.
        if (printers.stateOf(name) == PrinterList::State::NotAccepting)
            item->setFlags(Qt::NoItemFlags);
        else if (!preferred || name == printers.defaultName)
            preferred = item;
    }
    // Making the item current also selects it. When every printer refuses jobs there is none, and
    // the button stays disabled.
    if (preferred)
        m_printers->setCurrentItem(preferred);
    updatePrintButton();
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
    // Enabled, so that the text is not greyed out, but without the selectable flag.
    notice->setFlags(Qt::ItemIsEnabled);
    m_printers->setCurrentRow(-1);
    updatePrintButton();
}

void PrintDialog::updatePrintButton()
{
    // The one place that sets the button's state, so whatever changes the list ends up here.
    m_print->setEnabled(!chosenPrinter().isEmpty());
}

} // namespace platform
