/*
 * Shows and saves one record answer whose look depends on the field type. The constructor creates
 * the controls for all types and parks them outside the block's 75 pixels of height; fill() then
 * moves in the ones its type needs and loads the stored answer. User changes go through
 * chooseOption, chooseRating, the text watch or the combo box and end in Actualizar, which saves
 * the columns that belong to m_fieldType. m_opcion holds the stored code in between: 1 to 3 for an
 * option, 11 to 15 for a rating. ContainerDatos calls setField before fill, since fill reads
 * nombre() and fieldId().
 */
#include "records/ChoiceAnswerBlock.h"

#include "app/Pictures.h"
#include "history/ActionLabel.h"
#include "records/CategoryPickList.h"
#include "records/EditWatch.h"
#include "widgets/CaptionFont.h"
#include "widgets/IconButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace {

// These numbers are the stored parametro2 codes, and CustomRecordPrintout tests the same values,
// so a change has to be made in both places.
enum FieldType { Text = 1, Option = 2, ValueMenu = 3, Rating = 4 };

// A point well outside the block: a box moved here is out of sight without its visibility being
// touched.
const QPoint Away(-200, -200);
const int FaceLefts[5] = {7, 70, 132, 196, 260};
const int FaceTop = 25;
const int BoxLefts[3] = {10, 74, 136};
const int CaptionLefts[3] = {36, 99, 161};
const char* const RatingNames[5] = {"Muy mal", "Mal", "Regular", "Bien", "Excelente"};

// The first step has no coloured picture of its own: its plain face washed in red.
QPixmap redFace()
{
    QPixmap face = Pictures::smlie11();
    QPainter painter(&face);
    // SourceAtop paints only where the face already has pixels, so its transparent corners stay
    // transparent under the red.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(face.rect(), QColor(220, 40, 40, 150));
    return face;
}

} // namespace

ChoiceAnswerBlock::ChoiceAnswerBlock(QWidget* parent)
    : AnswerBlock(QStringLiteral("bloque02"), QSize(1200, 75), parent)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(0, 0, 1200, 22);
    m_label->setWordWrap(true);
    CaptionFont::apply(m_label, 18);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("TextArea1"));
    // At y 104 the text area lies below the block's lower edge at 75 and is clipped away until
    // fill or chooseOption places it.
    m_text->setGeometry(0, 104, 1200, 50);
    m_watch = new EditWatch(m_text, [this] { Actualizar(); });

    m_combo = new CategoryPickList(QStringLiteral("ComboBox1"), true, this);
    m_combo->setGeometry(387, -62, 367, 20);
    connect(m_combo, &QComboBox::editTextChanged, this, [this] { Actualizar(); });

    m_valueListButton = new IconButton(QStringLiteral("CanvasMenu"), Pictures::lista(), QString(), this);
    m_valueListButton->setGeometry(766, -66, 26, 25);
    connect(m_valueListButton, &IconButton::pressed, this, [this] { emit valueListEditorRequested(fieldId()); });

    const QPixmap plain[5] = {Pictures::smlie11(), Pictures::smlie22(), Pictures::smlie33(), Pictures::smlie44(),
                              Pictures::smlie55()};
    const QPixmap coloured[5] = {redFace(), Pictures::smlie2(), Pictures::smlie3(), Pictures::smlie4(),
                                 Pictures::smlie5()};
    const char* const colouredNames[5] = {"CanvasRojo", "CanvasNaranja1", "CanvasNaranja2", "CanvasVerde1",
                                          "CanvasVerde2"};
    const int colouredLefts[5] = {10, 78, 146, 213, 280};
    for (int step = 0; step < 5; ++step) {
        const QString tip = QString::fromUtf8(RatingNames[step]);
        m_plainFaces[step] = new IconButton(QStringLiteral("Canvas%1").arg(step + 1), plain[step], tip, this);
        m_plainFaces[step]->setGeometry(FaceLefts[step], 203, 42, 42);
        connect(m_plainFaces[step], &IconButton::pressed, this, [this, step] { chooseRating(step + 1); });
        // No handler is connected to a coloured face, so pressing the step already chosen saves
        // nothing.
        m_colouredFaces[step] = new IconButton(QLatin1String(colouredNames[step]), coloured[step], tip, this);
        m_colouredFaces[step]->setGeometry(colouredLefts[step], 257, 42, 42);
    }

    const char* const captionNames[3] = {"LabelNo", "LabelSi", "LabelOcacional"};
    const char* const captionTexts[3] = {"No", "Si", "Ocacional"};
    const int captionWidths[3] = {33, 31, 84};
    for (int option = 0; option < 3; ++option) {
        m_boxes[option]
            = new IconButton(QStringLiteral("CanvasCheck%1").arg(option + 1), Pictures::check2(), QString(), this);
        m_boxes[option]->setGeometry(BoxLefts[option], -29, 20, 20);
        auto* caption = new ActionLabel(QLatin1String(captionNames[option]), QLatin1String(captionTexts[option]), this);
        caption->setGeometry(CaptionLefts[option], -29, captionWidths[option], 22);
        CaptionFont::apply(caption, 16);
        m_captions[option] = caption;
        // The box of "Ocacional" opens the explanation one point higher than its caption does.
        const int textTop = option == 2 ? 44 : 0;
        connect(m_boxes[option], &IconButton::pressed, this, [this, option, textTop] { chooseOption(option + 1, textTop); });
        // The 45 counts only for option 3; for the other two chooseOption hides the text area and
        // does not read it.
        connect(caption, &ActionLabel::pressed, this, [this, option] { chooseOption(option + 1, 45); });
    }
    m_chosenMark = new IconButton(QStringLiteral("CanvasCheck"), Pictures::check(), QString(), this);
    m_chosenMark->setGeometry(10, -66, 20, 20);
    m_chosenMark->setCursor(Qt::ArrowCursor);
}

void ChoiceAnswerBlock::fill(int fieldType, const QString& valor2, const QString& valor3)
{
    m_fieldType = fieldType;
    m_label->setText(nombre());
    // Loading a stored answer is not an edit: unblocked, the combo box changes below would call
    // Actualizar and write the answer straight back.
    const QSignalBlocker textBlocker(m_text);
    const QSignalBlocker comboBlocker(m_combo);
    switch (fieldType) {
    case Text:
        m_text->setPlainText(valor2);
        m_text->move(0, 22);
        break;
    case Option:
        // Kept even when it is no known code. Such a value matches neither branch below, so the
        // option row stays parked and just the label shows.
        m_opcion = valor2;
        if (valor2.isEmpty() || valor2 == QLatin1String("1") || valor2 == QLatin1String("2")) {
            m_label->move(0, 10);
            if (valor2.isEmpty())
                Ckeck0();
            else if (valor2 == QLatin1String("1"))
                Ckeck1();
            else
                Ckeck2();
            m_text->move(0, 100);
            m_text->hide();
        } else if (valor2 == QLatin1String("3")) {
            Ckeck3();
            // The area covers y 45 to 72, below the raised option row of Ckeck3 and still inside
            // the block.
            m_text->setGeometry(0, 45, 100, 27);
            m_text->setPlainText(valor3);
        }
        break;
    case ValueMenu:
        m_label->move(0, 10);
        m_combo->move(0, 35);
        m_valueListButton->move(370, 34);
        m_text->move(0, 100);
        // The field's own id is the category of its value list, so the rows offered belong to this
        // field alone. The stored answer is the only row until the first press refills the list.
        m_combo->setCategory(fieldId());
        m_combo->addItem(valor2);
        m_combo->setEditText(valor2);
        break;
    case Rating:
        m_opcion = valor2;
        for (int step = 0; step < 5; ++step)
            m_plainFaces[step]->move(FaceLefts[step], FaceTop);
        // The comparison is between strings, so just "11" to "15" colour a face; an empty answer
        // leaves all five plain.
        for (int step = 1; step <= 5; ++step) {
            if (valor2 == QString::number(10 + step))
                Smile(step);
        }
        break;
    default:
        break;
    }
    if (fieldType == Text || fieldType == Option) {
        m_combo->move(m_combo->x(), 100);
        m_valueListButton->move(m_valueListButton->x(), 100);
    }
    m_watch->rebase();
}

// Call it after fill: with option 3 stored, fill sets a width of 100, which would overwrite the
// 399.
void ChoiceAnswerBlock::narrowTextArea()
{
    m_text->resize(399, m_text->height());
}

// Takes chosen as 1 to 3, or 0 for none. The chosen box goes Away and m_chosenMark takes its
// place: with chosen 2 and boxTop 40, box 2 leaves and the mark lands at (74, 40). The test for 0
// also keeps BoxLefts from being read at index -1.
void ChoiceAnswerBlock::placeOptionRow(int chosen, int labelTop, int boxTop, int captionTop)
{
    m_label->move(0, labelTop);
    for (int option = 0; option < 3; ++option) {
        m_captions[option]->move(CaptionLefts[option], captionTop);
        m_boxes[option]->move(option + 1 == chosen ? Away : QPoint(BoxLefts[option], boxTop));
    }
    m_chosenMark->move(chosen == 0 ? Away : QPoint(BoxLefts[chosen - 1], boxTop));
}

void ChoiceAnswerBlock::Ckeck0()
{
    placeOptionRow(0, 10, 40, 37);
}

void ChoiceAnswerBlock::Ckeck1()
{
    placeOptionRow(1, 10, 40, 37);
}

void ChoiceAnswerBlock::Ckeck2()
{
    placeOptionRow(2, 10, 40, 37);
}

// Raises the boxes from 40 to 22 to make room for the explanation: opened at 44 or 45 with height
// 30, it ends at 74 or 75, just within the block.
void ChoiceAnswerBlock::Ckeck3()
{
    placeOptionRow(3, -2, 22, 20);
}

// Sets all five pairs anew, so the face chosen before turns plain again without being remembered.
// Both faces of a pair share one place and exactly one of them is visible.
void ChoiceAnswerBlock::Smile(int step)
{
    for (int index = 0; index < 5; ++index) {
        const bool chosen = index + 1 == step;
        m_plainFaces[index]->setVisible(!chosen);
        m_colouredFaces[index]->setVisible(chosen);
        if (chosen)
            m_colouredFaces[index]->move(FaceLefts[index], FaceTop);
        else
            m_plainFaces[index]->move(FaceLefts[index], FaceTop);
    }
}

// Hiding the text area does not empty it, so going from 3 to 1 and back within the same block
// brings the explanation back and saves it again.
void ChoiceAnswerBlock::chooseOption(int option, int textTop)
{
    m_opcion = QString::number(option);
    if (option == 1) {
        Ckeck1();
        m_text->hide();
    } else if (option == 2) {
        Ckeck2();
        m_text->hide();
    } else {
        Ckeck3();
        m_text->setGeometry(m_text->x(), textTop, m_text->width(), 30);
        m_text->show();
    }
    Actualizar();
}

void ChoiceAnswerBlock::chooseRating(int step)
{
    // Step 4 is stored as "14"; fill and the printout take the 10 off again.
    m_opcion = QString::number(10 + step);
    Smile(step);
    Actualizar();
}

// Each known type writes valor1 anew from nombre(), so the label stored beside the answer, which
// the printout uses, is the field's name at the last save.
void ChoiceAnswerBlock::Actualizar()
{
    const QString valor1 = QStringLiteral("valor1");
    const QString valor2 = QStringLiteral("valor2");
    switch (m_fieldType) {
    case Text:
        saveColumns({{valor1, nombre()}, {valor2, m_text->toPlainText()}});
        break;
    // The explanation is stored for option 3 only; with any other option valor3 is written empty,
    // even if the hidden text area still holds text.
    case Option:
        saveColumns({{valor1, nombre()},
                     {valor2, m_opcion},
                     {QStringLiteral("valor3"), m_opcion == QLatin1String("3") ? m_text->toPlainText() : QString()}});
        break;
    case ValueMenu:
        saveColumns({{valor1, nombre()}, {valor2, m_combo->currentText()}});
        break;
    case Rating:
        saveColumns({{valor1, nombre()}, {valor2, m_opcion}});
        break;
    default:
        // A spacer or unknown type keeps no answer, only the time it was last touched.
        saveColumns({});
        break;
    }
}
