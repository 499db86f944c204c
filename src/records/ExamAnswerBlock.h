#pragma once

#include "records/AnswerBlock.h"

class CategoryPickList;
class EditWatch;
class IconButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// An answer of record menu 5: a one-line measurement or, by its place in the menu, a text,
// one of them with the pick list of clinical analyses.
class ExamAnswerBlock : public AnswerBlock {
    Q_OBJECT
public:
    enum class Form { Measurement, WideText, TextWithPickList, Text };

    explicit ExamAnswerBlock(QWidget* parent = nullptr);

    void fill(Form form, const QString& valor2);
    void Actualizar();

private:
    void appendChosen(int index);

    QLabel* m_label;
    QLineEdit* m_field;   // TextField1
    QPlainTextEdit* m_text; // TextArea1
    CategoryPickList* m_pickList; // PopupMenu1
    IconButton* m_valueListButton; // CanvasReferencia2
    EditWatch* m_fieldWatch;
    EditWatch* m_textWatch;
    int m_tipo = 0; // the control edited last: 1 the field, 2 the text
};
