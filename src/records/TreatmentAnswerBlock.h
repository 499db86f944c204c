#pragma once

#include "records/AnswerBlock.h"

class CategoryPickList;
class EditWatch;
class IconButton;
class QLabel;
class QPlainTextEdit;

// An answer of record menu 6: a text, and in the diagnosis and treatment places a pick list of
// the value list `categoria` whose chosen or typed entry is appended to the text.
class TreatmentAnswerBlock : public AnswerBlock {
    Q_OBJECT
public:
    explicit TreatmentAnswerBlock(QWidget* parent = nullptr);

    void fill(const QString& valor2);
    // Shows the pick list of `category` beside a 300 × 502 text.
    void offerPickList(const QString& category);
    QString categoria() const;

    void Actualizar();

private:
    void append(const QString& entry);

    QLabel* m_label;
    QPlainTextEdit* m_text; // TextArea1
    CategoryPickList* m_pickList; // PopupMenu1
    IconButton* m_valueListButton; // CanvasReferencia2
    EditWatch* m_watch;
};
