/*
 * Shows one record menu at a time and rebuilds it from the database on each switch. showMenu
 * deletes the old blocks with Limpiar and calls one of Menu1 to Menu6; these go through startMenu,
 * which moves the marker, notes the menu in Variables::menu_contenedor and has missing answer rows
 * created. They then read the answers of Variables::mCurrentPacienteID and make one block per row:
 * setField first, then fill, a place and adopt. With no current patient no answer blocks are
 * built.
 */
#include "records/ContainerDatos.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "history/ActionLabel.h"
#include "platform/Dialogs.h"
#include "records/AttachedFilesBlock.h"
#include "records/ChoiceAnswerBlock.h"
#include "records/CustomRecordPrintout.h"
#include "records/ExamAnswerBlock.h"
#include "records/RecordAnswers.h"
#include "records/TextAnswerBlock.h"
#include "records/TreatmentAnswerBlock.h"
#include "widgets/FittedText.h"
#include "widgets/IconButton.h"

#include <QCheckBox>
#include <QLabel>

namespace {

const int MarkerLefts[ContainerDatos::MenuCount] = {35, 212, 417, 622, 827, 1031};
const int TitleLefts[ContainerDatos::MenuCount] = {9, 212, 417, 622, 827, 1062};
const int TitleWidths[ContainerDatos::MenuCount] = {235, 200, 200, 200, 200, 140};

// Menu 3 gives "menu_03". The printout builds the same key to find the answers, so the two must
// stay alike.
QString category(int menu)
{
    return QStringLiteral("menu_0%1").arg(menu);
}

// Block size and field type codes are stored as text; anything that is no number reads 0.
int code(const RecordSet& row, const QString& column)
{
    return row.Text(column).toInt();
}

} // namespace

ContainerDatos::ContainerDatos(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Main1"));
    resize(1238, 569);

    m_marker = new QLabel(this);
    m_marker->setObjectName(QStringLiteral("Canvas1"));
    m_marker->setPixmap(Pictures::bg_nmenu().scaled(200, 30));
    m_marker->setGeometry(MarkerLefts[0], 0, 200, 30);

    const QString fixedTitles[2] = {QStringLiteral("Signos Vitales | Lab"), QStringLiteral("DX | Tratamiento")};
    for (int index = 0; index < MenuCount; ++index) {
        const int menu = index + 1;
        // Titles 1 to 4 are placeholders until Obtener reads their names; 5 and 6 are fixed here.
        auto* title = new ActionLabel(QStringLiteral("LabelMenu%1").arg(menu),
                                      index < 4 ? QStringLiteral("Untitled") : fixedTitles[index - 4], this);
        title->setGeometry(TitleLefts[index], 0, TitleWidths[index], 30);
        title->setAlignment(Qt::AlignCenter);
        // The title lies over the marker picture, and its transparent background lets the marker
        // show through.
        title->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
        connect(title, &ActionLabel::pressed, this, [this, menu] { showMenu(menu); });
        // Stored before fitTitle runs, because that finds the label through m_titles.
        m_titles[index] = title;
        fitTitle(index);
    }

    auto* print = new IconButton(QStringLiteral("Canvas123"), Pictures::imprimir_b(), QStringLiteral("Imprimir"), this);
    print->setGeometry(1208, 3, 30, 30);
    connect(print, &IconButton::pressed, this, &ContainerDatos::Imprimir);

    m_printWithDialog = new QCheckBox(QStringLiteral("Imprimir"), this);
    m_printWithDialog->setObjectName(QStringLiteral("CheckBoxImpresion"));
    // Placed above the visible area and checked from the start; Imprimir passes its state on as
    // the choice to show the print dialog.
    m_printWithDialog->setGeometry(9, -46, 100, 20);
    m_printWithDialog->setChecked(true);

    // Building the container already shows menu 1, so if a patient is current the database is read
    // here and must be ready.
    showMenu(1);
}

// The titles' face at 18 pixels, smaller where a title would not fit its place whole.
void ContainerDatos::fitTitle(int index)
{
    QFont titleFont(QStringLiteral("Poiret One"));
    titleFont.setPixelSize(18);
    QLabel* title = m_titles[index];
    // Uses the label's present width and text, so it has to run again after each change of either,
    // as Obtener does.
    title->setFont(FittedText::fitted(titleFont, title->text(), title->contentsRect().width()));
}

// Expects 1 to 6; the index is not checked.
QString ContainerDatos::menuTitle(int menu) const
{
    return m_titles[menu - 1]->text();
}

// Sets only the flag. adopt reads it as a block is added, so blocks already shown keep their
// button state until their menu is built again.
void ContainerDatos::setValueListEditorAvailable(bool available)
{
    m_valueListEditorAvailable = available;
}

void ContainerDatos::Obtener()
{
    std::optional<RecordSet> rows = app().QelDB.SQLSelect(
        QStringLiteral("SELECT * FROM menu_valores WHERE categoria = 'menu_expdiente' ORDER BY id ASC LIMIT 5"));
    if (!rows) {
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + app().QelDB.ErrorMessage());
        return;
    }
    // With fewer than four names the remaining titles keep their present text, and a fifth row is
    // not used.
    for (int index = 0; index < 4 && !rows->AfterLastRow(); ++index, rows->MoveNext()) {
        m_titles[index]->setText(rows->Text(QStringLiteral("nombre")));
        fitTitle(index);
    }
    rows->Close();
}

// Deletes at once, not through deleteLater, so it must not run from inside a signal of one of
// these blocks. Pointers taken earlier from blocks() or attachedFiles() are invalid afterwards.
void ContainerDatos::Limpiar()
{
    for (QList<AnswerBlock*>& blocks : m_blocks) {
        qDeleteAll(blocks);
        blocks.clear();
    }
    delete m_files;
    // Cleared so that a second Limpiar deletes nothing twice and attachedFiles() returns null in
    // the other menus.
    m_files = nullptr;
}

void ContainerDatos::showMenu(int menu)
{
    // Menu1 to Menu6 only add blocks; called without this step they would lay new ones over the
    // old.
    Limpiar();
    switch (menu) {
    case 1: Menu1(); break;
    case 2: Menu2(); break;
    case 3: Menu3(); break;
    case 4: Menu4(); break;
    case 5: Menu5(); break;
    case 6: Menu6(); break;
    default: break;
    }
}

void ContainerDatos::Datos(const QString& categoria)
{
    RecordAnswers::createMissing(Variables::mCurrentPacienteID, categoria);
}

// Runs before the callers test for an empty patient, so the marker and menu_contenedor follow the
// switch even when no patient is current. Datos has to come before the answers are read, so that a
// field not yet answered has a row to build its block from.
void ContainerDatos::startMenu(int menu)
{
    m_marker->move(MarkerLefts[menu - 1], 0);
    Variables::menu_contenedor = QString::number(menu);
    Datos(category(menu));
}

// Finds the list buttons by object name, so renaming "CanvasMenu" in ChoiceAnswerBlock would leave
// its button out of this switch. The block is a child of the container, and the list entry is what
// lets Limpiar delete it sooner.
void ContainerDatos::adopt(int menu, AnswerBlock* block)
{
    for (IconButton* button : block->findChildren<IconButton*>()) {
        if (button->objectName() == QLatin1String("CanvasMenu") || button->objectName() == QLatin1String("CanvasReferencia2"))
            button->setEnabled(m_valueListEditorAvailable);
    }
    connect(block, &AnswerBlock::valueListEditorRequested, this, &ContainerDatos::valueListEditorRequested);
    m_blocks[menu - 1].append(block);
}

void ContainerDatos::Menu1()
{
    startMenu(1);
    const QString patient = Variables::mCurrentPacienteID;
    if (patient.isEmpty())
        return;
    // Highest answer ID first, the reverse of the other menus and of the printout.
    std::optional<RecordSet> rows = RecordAnswers::joined(patient, category(1), QStringLiteral("expediente.ID DESC"));
    if (!rows)
        return;
    for (int k = 0; !rows->AfterLastRow(); ++k, rows->MoveNext()) {
        auto* block = new TextAnswerBlock(this);
        block->setField(rows->Text(QStringLiteral("parametro_ID")), rows->Text(QStringLiteral("nombre")), patient);
        block->fill(rows->Text(QStringLiteral("valor1")), rows->Text(QStringLiteral("valor2")));
        // Four to a row: the sixth block has k = 5 and lands at x 35 + 300 = 335, y 40 + 65 = 105.
        block->setGeometry(35 + 300 * (k % 4), 40 + 65 * (k / 4), 300, 65);
        // The menu is usually built while the container is already on screen, and Qt keeps a child
        // added then hidden until it is shown.
        block->show();
        adopt(1, block);
    }
    rows->Close();
}

void ContainerDatos::Menu2()
{
    menuOfChoices(2);
}

void ContainerDatos::Menu3()
{
    menuOfChoices(3);
}

void ContainerDatos::Menu4()
{
    menuOfChoices(4);
}

// Wide blocks first, each on a row of its own, then narrow ones three to a row; once seven rows
// are begun the last row no longer wraps and later blocks run on past the right edge.
void ContainerDatos::menuOfChoices(int menu)
{
    startMenu(menu);
    const QString patient = Variables::mCurrentPacienteID;
    if (patient.isEmpty())
        return;
    std::optional<RecordSet> rows = RecordAnswers::joined(
        patient, category(menu),
        // A size that is neither code sorts with the missing ones, after every block that is seen.
        QStringLiteral("(CASE WHEN menu_valores.parametro1 IN ('1', '2') THEN menu_valores.parametro1 END) DESC, "
                       "expediente.ID ASC"));
    if (!rows)
        return;
    int left = 35;
    int top = 40;
    int rowsBegun = 0;
    for (; !rows->AfterLastRow(); rows->MoveNext()) {
        const int size = code(*rows, QStringLiteral("parametro1"));
        auto* block = new ChoiceAnswerBlock(this);
        block->setField(rows->Text(QStringLiteral("parametro_ID")), rows->Text(QStringLiteral("nombre")), patient);
        block->fill(code(*rows, QStringLiteral("parametro2")), rows->Text(QStringLiteral("valor2")),
                    rows->Text(QStringLiteral("valor3")));
        int width = 1200;
        if (size == 1) {
            width = 400;
            block->narrowTextArea();
        }
        if (size == 1 || size == 2) {
            block->setGeometry(left, top, width, 75);
            block->show();
        } else {
            // Kept in the list though unseen. It still advances the position below, but as such
            // blocks sort last this moves no visible one.
            block->hide();
        }
        // A row is counted when its first block is placed, that is while left is still at the
        // margin.
        if (left == 35)
            ++rowsBegun;
        left += width;
        // A wide block ends at 35 + 1200 = 1235, and so do three narrow ones (435, 835, 1235). The
        // exact match relies on the sort order: a wide block after a single narrow one would end
        // at 1635 and the row would not wrap. The seventh row starts at 40 + 6 * 75 = 490 and ends
        // at 565, just inside the height of 569.
        if (left == 1235 && rowsBegun <= 6) {
            top += 75;
            left = 35;
        }
        adopt(menu, block);
    }
    rows->Close();
}

void ContainerDatos::Menu5()
{
    startMenu(5);
    const QString patient = Variables::mCurrentPacienteID;
    // Without a patient only the answers are left out; the attached-files block below is still
    // built.
    if (!patient.isEmpty()) {
        std::optional<RecordSet> rows = RecordAnswers::joined(patient, category(5), QStringLiteral("expediente.ID ASC"));
        if (!rows)
            return;
        // The position in ID order, not the field's type, decides the form: 0 to 10 are
        // measurements down the left side, the last at 40 + 450 = 490, and 11 to 13 are the larger
        // texts beside them. Rows past the fourteenth get no block.
        for (int k = 0; k < 14 && !rows->AfterLastRow(); ++k, rows->MoveNext()) {
            auto* block = new ExamAnswerBlock(this);
            block->setField(rows->Text(QStringLiteral("parametro_ID")), rows->Text(QStringLiteral("nombre")), patient);
            const QString answer = rows->Text(QStringLiteral("valor2"));
            if (k <= 10) {
                block->fill(ExamAnswerBlock::Form::Measurement, answer);
                block->setGeometry(30, 40 + 45 * k, 100, 45);
            } else if (k == 11) {
                block->fill(ExamAnswerBlock::Form::WideText, answer);
                block->setGeometry(140, 40, 1300, 100);
            } else if (k == 12) {
                block->fill(ExamAnswerBlock::Form::TextWithPickList, answer);
                block->setGeometry(140, 140, 400, 300);
            } else {
                block->fill(ExamAnswerBlock::Form::Text, answer);
                block->setGeometry(140, 335, 400, 300);
            }
            block->show();
            adopt(5, block);
        }
        rows->Close();
    }
    // Relies on Limpiar having run: overwriting a live pointer would leave the old block on
    // screen, out of Limpiar's reach.
    m_files = new AttachedFilesBlock(this);
    m_files->setGeometry(550, 130, 690, 406);
    m_files->show();
}

void ContainerDatos::Menu6()
{
    startMenu(6);
    const QString patient = Variables::mCurrentPacienteID;
    if (patient.isEmpty())
        return;
    std::optional<RecordSet> rows = RecordAnswers::joined(patient, category(6), QStringLiteral("expediente.ID ASC"));
    if (!rows)
        return;
    for (int k = 0; k < 4 && !rows->AfterLastRow(); ++k, rows->MoveNext()) {
        auto* block = new TreatmentAnswerBlock(this);
        block->setField(rows->Text(QStringLiteral("parametro_ID")), rows->Text(QStringLiteral("nombre")), patient);
        block->fill(rows->Text(QStringLiteral("valor2")));
        // The first two rows are stacked on the left at y 40 and 317. The third and fourth stand
        // to their right and get a pick list each, chosen by position.
        if (k < 2) {
            block->setGeometry(30, 40 + 277 * k, 550, 277);
        } else {
            block->offerPickList(k == 2 ? QStringLiteral("cie_10") : QStringLiteral("tratamientos"));
            block->setGeometry(k == 2 ? 600 : 935, 40, 350, 570);
        }
        block->show();
        adopt(6, block);
    }
    rows->Close();
}

void ContainerDatos::Imprimir()
{
    // The titles go in menu order as they read now, because the printout takes the heading of menu
    // n from entry n - 1.
    QStringList titles;
    for (const ActionLabel* title : m_titles)
        titles.append(title->text());
    CustomRecordPrintout::print(Variables::mCurrentPacienteID, titles, m_printWithDialog->isChecked());
}
