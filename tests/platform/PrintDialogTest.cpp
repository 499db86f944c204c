#include "SolstraTest.h"

#include "platform/PrintDialog.h"

#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

using platform::PrinterList;

// A print system that answers only when the test lets it, as a busy print server does.
class HeldPrintSystem {
public:
    ~HeldPrintSystem() { answer({}); } // leaves no thread waiting

    platform::PrinterListSource source() const
    {
        return [state = m_state] {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return state->answered; });
            return state->printers;
        };
    }

    void answer(const PrinterList& printers)
    {
        const std::lock_guard lock(m_state->mutex);
        if (m_state->answered)
            return;
        m_state->printers = printers;
        m_state->answered = true;
        m_state->wake.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        bool answered = false;
        PrinterList printers;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

QStringList listed(const platform::PrintDialog& dialog)
{
    QStringList texts;
    const auto* list = dialog.findChild<QListWidget*>(QStringLiteral("printerList"));
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QPushButton* printButton(const platform::PrintDialog& dialog)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("printButton"));
}

using PrintDialogTest = SolstraTest;

TEST_F(PrintDialogTest, OpensBeforeThePrintSystemAnswersThenOffersItsPrintersWithTheDefaultChosen)
{
    HeldPrintSystem printSystem;
    platform::PrintDialog dialog(printSystem.source());
    QTimer::singleShot(0, [&] {
        // Shown, and the print system not yet answered.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(listed(dialog), QStringList{QStringLiteral("Buscando impresoras…")});
        EXPECT_FALSE(printButton(dialog)->isEnabled());

        printSystem.answer({{QStringLiteral("Consultorio"), QStringLiteral("Recepción"), QStringLiteral("Archivo")},
                            QStringLiteral("Recepción")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return printButton(dialog)->isEnabled(); }, 5000));
        EXPECT_EQ(listed(dialog),
                  (QStringList{QStringLiteral("Consultorio"), QStringLiteral("Recepción"), QStringLiteral("Archivo")}));
        EXPECT_EQ(dialog.chosenPrinter(), QStringLiteral("Recepción"));

        auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
        copies->selectAll();
        QTest::keyClicks(copies, QStringLiteral("3"));
        QTest::mouseClick(printButton(dialog), Qt::LeftButton);
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenPrinter(), QStringLiteral("Recepción"));
    EXPECT_EQ(dialog.copies(), 3);
}

TEST_F(PrintDialogTest, SaysWhenThereIsNoPrinterOrThePrintSystemDoesNotAnswerAndCannotPrint)
{
    const QString noPrinter =
        QStringLiteral("No se encontró ninguna impresora. Instale una en la configuración del sistema.");
    const QString noAnswer = QStringLiteral(
        "El sistema de impresión no responde. Cierre esta ventana y vuelva a intentarlo más tarde.");
    HeldPrintSystem silent;
    const struct {
        const char* printSystem;
        platform::PrinterListSource source;
        QString said;
    } cases[] = {
        {"has no printer", [] { return PrinterList{}; }, noPrinter},
        {"does not answer", silent.source(), noAnswer},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.printSystem);
        platform::PrintDialog dialog(step.source, nullptr, std::chrono::milliseconds(100));
        dialog.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed(dialog) == QStringList{step.said}; }, 5000))
            << listed(dialog).join(u'|').toStdString();
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("printerList"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        EXPECT_FALSE(printButton(dialog)->isEnabled());
        EXPECT_EQ(dialog.chosenPrinter(), QString());
    }
}

TEST_F(PrintDialogTest, CancellingWhileSearchingChoosesNothingAndTheLateAnswerIsDropped)
{
    HeldPrintSystem printSystem;
    {
        platform::PrintDialog dialog(printSystem.source());
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_EQ(dialog.chosenPrinter(), QString());
    }
    printSystem.answer({{QStringLiteral("Consultorio")}, QStringLiteral("Consultorio")});
    QTest::qWait(50); // the answer reaches no dialog
}

} // namespace
