/*
 * Shows an answer as a free text that is saved on every edit, with an optional pick list for
 * adding entries. fill() loads the text silently; offerPickList() is a separate step that
 * rearranges the block and sets the category. Entries from the list are added to the text, and the
 * resulting change signal leads through the watch to Actualizar().
 */
#include "records/TreatmentAnswerBlock.h"

#include "app/Pictures.h"
#include "records/CategoryPickList.h"
#include "records/EditWatch.h"
#include "widgets/CaptionFont.h"
#include "widgets/IconButton.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>

TreatmentAnswerBlock::TreatmentAnswerBlock(QWidget* parent)
    : AnswerBlock(QStringLiteral("TX"), QSize(550, 277), parent)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(0, 0, 550, 22);
    CaptionFont::apply(m_label, 18);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("TextArea1"));
    m_text->setGeometry(0, 22, 550, 255);
    m_watch = new EditWatch(m_text, [this] { Actualizar(); });

    m_pickList = new CategoryPickList(QStringLiteral("PopupMenu1"), true, this);
    m_pickList->setGeometry(0, 0, 269, 20);
    m_pickList->hide();
    connect(m_pickList, &CategoryPickList::entryChosen, this, &TreatmentAnswerBlock::append);

    m_valueListButton = new IconButton(QStringLiteral("CanvasReferencia2"), Pictures::lista(), QString(), this);
    m_valueListButton->setGeometry(273, -1, 26, 25);
    m_valueListButton->hide();
    // The category is read when the button is pressed, so the request names the list that
    // offerPickList() set last.
    connect(m_valueListButton, &IconButton::pressed, this, [this] { emit valueListEditorRequested(categoria()); });
}

void TreatmentAnswerBlock::fill(const QString& valor2)
{
    m_label->setText(nombre());
    {
        // Blocked so that showing a stored answer does not save it again; rebase() then makes the
        // loaded text the starting point for later comparisons.
        const QSignalBlocker blocker(m_text);
        m_text->setPlainText(valor2);
    }
    m_watch->rebase();
}

void TreatmentAnswerBlock::offerPickList(const QString& category)
{
    m_pickList->setCategory(category);
    m_pickList->move(m_pickList->x(), 25);
    m_pickList->show();
    m_valueListButton->move(m_valueListButton->x(), 26);
    m_valueListButton->show();
    m_text->setGeometry(m_text->x(), 50, 300, 502);
}

QString TreatmentAnswerBlock::categoria() const
{
    return m_pickList->category();
}

void TreatmentAnswerBlock::append(const QString& entry)
{
    // This change is left unblocked on purpose: the watch sees it and saves the text with its new
    // entry.
    m_text->setPlainText(m_text->toPlainText() + QStringLiteral("\r\r") + entry);
}

void TreatmentAnswerBlock::Actualizar()
{
    saveColumns({{QStringLiteral("valor1"), nombre()}, {QStringLiteral("valor2"), m_text->toPlainText()}});
}
