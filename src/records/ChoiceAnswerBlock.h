#pragma once

#include "records/AnswerBlock.h"

#include <array>

class CategoryPickList;
class EditWatch;
class IconButton;
class QLabel;
class QPlainTextEdit;

// An answer of record menus 2 to 4, shaped by the record field's type: 1 a text, 2 the options
// "No", "Si" and "Ocacional" (with an explanation for the last), 3 a choice from the field's own
// value list, 4 a rating on five faces; any other type shows the label alone.
class ChoiceAnswerBlock : public AnswerBlock {
    Q_OBJECT
public:
    explicit ChoiceAnswerBlock(QWidget* parent = nullptr);

    // Arranges the block for `fieldType` and the stored answer; `narrow` blocks (size code 1)
    // get a text area 399 wide.
    void fill(int fieldType, const QString& valor2, const QString& valor3);
    void narrowTextArea();

    int parametro2() const { return m_fieldType; }
    QString opcion() const { return m_opcion; }

    // The option row with no option, "No", "Si" or "Ocacional" chosen.
    void Ckeck0();
    void Ckeck1();
    void Ckeck2();
    void Ckeck3();
    // The faces with step `step` (1 to 5) chosen.
    void Smile(int step);

    void Actualizar();

private:
    void placeOptionRow(int chosen, int labelTop, int boxTop, int captionTop);
    void chooseOption(int option, int textTop);
    void chooseRating(int step);

    QLabel* m_label;
    QPlainTextEdit* m_text; // TextArea1
    CategoryPickList* m_combo; // ComboBox1
    IconButton* m_valueListButton; // CanvasMenu
    std::array<IconButton*, 5> m_plainFaces{};
    std::array<IconButton*, 5> m_colouredFaces{};
    std::array<IconButton*, 3> m_boxes{}; // CanvasCheck1–3
    std::array<QLabel*, 3> m_captions{};  // LabelNo, LabelSi, LabelOcacional
    IconButton* m_chosenMark; // CanvasCheck
    EditWatch* m_watch;
    int m_fieldType = 0;
    QString m_opcion;
};
