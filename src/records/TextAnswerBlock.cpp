/*
 * Shows an answer as a tick box with a note and saves both on each click or edit. The tick box is
 * two buttons, one per state, of which setTicked() shows one and parks the other. The stored form
 * has no separate flag: a non-empty valor1 means ticked, so fill() derives the state from it and
 * Actualizar() writes the label there or clears it.
 */
#include "records/TextAnswerBlock.h"

#include "app/Pictures.h"
#include "records/EditWatch.h"
#include "widgets/CaptionFont.h"
#include "widgets/IconButton.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace {
const QPoint MarkPlace(3, 2);
const QPoint AwayPlace(-200, -200);
} // namespace

TextAnswerBlock::TextAnswerBlock(QWidget* parent)
    : AnswerBlock(QStringLiteral("bloque01"), QSize(300, 65), parent)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(27, 1, 269, 22);
    m_label->setWordWrap(true);
    CaptionFont::apply(m_label, 18);

    m_note = new QPlainTextEdit(this);
    m_note->setObjectName(QStringLiteral("TextField1"));
    m_note->setGeometry(3, 25, 293, 37);
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_note->hide();
    m_watch = new EditWatch(m_note, [this] { Actualizar(); });

    m_unticked = new IconButton(QStringLiteral("CanvasCheck"), Pictures::Checkbox0(), QString(), this);
    m_unticked->setGeometry(-108, -29, 20, 20);
    m_tickedMark = new IconButton(QStringLiteral("CanvasCheck1"), Pictures::Checkbox1(), QString(), this);
    m_tickedMark->setGeometry(-76, -29, 20, 20);
    connect(m_unticked, &IconButton::pressed, this, [this] {
        // The state changes first, because Actualizar() reads m_ticked to choose what it stores.
        setTicked(true);
        Actualizar();
    });
    connect(m_tickedMark, &IconButton::pressed, this, [this] {
        setTicked(false);
        Actualizar();
    });
}

void TextAnswerBlock::fill(const QString& valor1, const QString& valor2)
{
    m_label->setText(nombre());
    {
        // Loading the note must not count as an edit, which would save the answer while m_ticked
        // still has its earlier value.
        const QSignalBlocker blocker(m_note);
        m_note->setPlainText(valor2);
    }
    m_watch->rebase();
    setTicked(!valor1.isEmpty());
}

void TextAnswerBlock::setTicked(bool ticked)
{
    m_ticked = ticked;
    IconButton* shown = ticked ? m_tickedMark : m_unticked;
    IconButton* hidden = ticked ? m_unticked : m_tickedMark;
    hidden->hide();
    hidden->move(AwayPlace);
    shown->move(MarkPlace);
    shown->show();
    m_note->setVisible(ticked);
}

void TextAnswerBlock::Actualizar()
{
    // Unticking empties both columns, but setTicked() merely hides the note. Its text stays in the
    // control, so ticking again before the next fill() stores the same note once more.
    if (m_ticked)
        saveColumns({{QStringLiteral("valor1"), nombre()}, {QStringLiteral("valor2"), m_note->toPlainText()}});
    else
        saveColumns({{QStringLiteral("valor1"), QString()}, {QStringLiteral("valor2"), QString()}});
}
