#pragma once

#include "records/AnswerBlock.h"

class EditWatch;
class IconButton;
class QLabel;
class QPlainTextEdit;

// An answer of record menu 1: a tick and a note shown while ticked. Ticked, the answer keeps the
// field's label and the note; unticked, neither.
class TextAnswerBlock : public AnswerBlock {
    Q_OBJECT
public:
    explicit TextAnswerBlock(QWidget* parent = nullptr);

    // Shows a stored answer: ticked when `valor1` holds any text.
    void fill(const QString& valor1, const QString& valor2);
    bool ticked() const { return m_ticked; }

    void Actualizar();

private:
    void setTicked(bool ticked);

    QLabel* m_label;
    QPlainTextEdit* m_note;
    IconButton* m_unticked; // CanvasCheck
    IconButton* m_tickedMark; // CanvasCheck1
    EditWatch* m_watch;
    bool m_ticked = false;
};
