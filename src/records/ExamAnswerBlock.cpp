/*
 * Shows one answer as either a one-line field or a text area and saves it whenever the user edits
 * it. fill() loads the stored value and arranges the controls for the form; after that the two
 * watches note in m_tipo which control was edited and call Actualizar(), which saves from that
 * control. A pick list entry takes the same path, because appending it changes the text area.
 */
#include "records/ExamAnswerBlock.h"

#include "app/Pictures.h"
#include "records/CategoryPickList.h"
#include "records/EditWatch.h"
#include "widgets/CaptionFont.h"
#include "widgets/IconButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace {
const QString ClinicalAnalyses = QStringLiteral("analis_clinicos");
} // namespace

ExamAnswerBlock::ExamAnswerBlock(QWidget* parent)
    : AnswerBlock(QStringLiteral("EF"), QSize(100, 45), parent)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(0, 0, 100, 22);
    CaptionFont::apply(m_label, 16);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("TextField1"));
    m_field->setGeometry(0, 22, 100, 22);
    // m_tipo has to be set before Actualizar() runs, since it decides which control's content goes
    // into valor2.
    m_fieldWatch = new EditWatch(m_field, [this] {
        m_tipo = 1;
        Actualizar();
    });

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("TextArea1"));
    m_text->setGeometry(0, 57, 1098, 65);
    m_text->hide();
    m_textWatch = new EditWatch(m_text, [this] {
        m_tipo = 2;
        Actualizar();
    });

    m_pickList = new CategoryPickList(QStringLiteral("PopupMenu1"), false, this);
    m_pickList->setCategory(ClinicalAnalyses);
    m_pickList->setGeometry(104, 1, 263, 20);
    m_pickList->hide();
    connect(m_pickList, &QComboBox::activated, this, &ExamAnswerBlock::appendChosen);

    m_valueListButton = new IconButton(QStringLiteral("CanvasReferencia2"), Pictures::lista(), QString(), this);
    m_valueListButton->setGeometry(374, 1, 26, 25);
    m_valueListButton->hide();
    connect(m_valueListButton, &IconButton::pressed, this, [this] { emit valueListEditorRequested(ClinicalAnalyses); });
}

void ExamAnswerBlock::fill(Form form, const QString& valor2)
{
    m_label->setText(nombre());
    // Without the blockers, setting the stored value would reach the watches as an edit and save
    // the answer that is just being shown. They hold until fill() returns, so the rebase() calls
    // below still run under them.
    const QSignalBlocker fieldBlocker(m_field);
    const QSignalBlocker textBlocker(m_text);
    switch (form) {
    case Form::Measurement:
        m_field->setText(valor2);
        m_field->setCursorPosition(0);
        break;
    case Form::WideText:
        m_text->setPlainText(valor2);
        m_text->move(0, 22);
        m_text->show();
        m_field->hide();
        break;
    case Form::TextWithPickList:
    case Form::Text:
        m_text->setPlainText(valor2);
        m_text->setGeometry(0, 30, 400, form == Form::Text ? 170 : 160);
        m_text->show();
        m_field->hide();
        m_pickList->setVisible(form == Form::TextWithPickList);
        m_valueListButton->setVisible(form == Form::TextWithPickList);
        break;
    }
    m_fieldWatch->rebase();
    m_textWatch->rebase();
}

void ExamAnswerBlock::appendChosen(int index)
{
    if (index < 0)
        return;
    // The signals are not blocked here, so m_textWatch notices the longer text and saves it; no
    // save call is needed. The two returns leave an empty line between the old text and the entry.
    m_text->setPlainText(m_text->toPlainText() + QStringLiteral("\r\r") + m_pickList->itemText(index));
}

void ExamAnswerBlock::Actualizar()
{
    saveColumns({{QStringLiteral("valor1"), nombre()},
                 {QStringLiteral("valor2"), m_tipo == 1 ? m_field->text() : m_text->toPlainText()}});
}
