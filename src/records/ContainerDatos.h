#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class ActionLabel;
class AnswerBlock;
class AttachedFilesBlock;
class QCheckBox;
class QLabel;

// The custom record of the custom specialty: a bar of six record menus and a print icon over the
// answer blocks of the menu shown, one block per record field, each saving its answer as it
// changes. Blocks are never updated in place: every menu switch builds them anew from the
// database, for the patient current at that moment.
class ContainerDatos : public QWidget {
    Q_OBJECT
public:
    static constexpr int MenuCount = 6;

    explicit ContainerDatos(QWidget* parent = nullptr);

    // Titles of menus 1 to 4 from the value list "menu_expdiente".
    void Obtener();
    // Closes every block and the attached-files block.
    void Limpiar();
    // Clears the container and shows record menu `menu` (1 to 6) for the current patient; any
    // other number leaves it empty.
    void showMenu(int menu);
    void Menu1();
    void Menu2();
    void Menu3();
    void Menu4();
    void Menu5();
    void Menu6();
    // Gives the current patient an answer row for every record field of `categoria`.
    void Datos(const QString& categoria);
    // Prints the whole custom record of the current patient.
    void Imprimir();

    // The blocks menu `menu` shows now, in the order built.
    const QList<AnswerBlock*>& blocks(int menu) const { return m_blocks[menu - 1]; }
    AttachedFilesBlock* attachedFiles() const { return m_files; }
    QString menuTitle(int menu) const;
    // Whether the value-list editor can be opened from the blocks' list buttons.
    void setValueListEditorAvailable(bool available);

signals:
    void valueListEditorRequested(const QString& category);

private:
    void startMenu(int menu);
    void fitTitle(int index);
    void menuOfChoices(int menu);
    void adopt(int menu, AnswerBlock* block);

    QLabel* m_marker; // Canvas1
    ActionLabel* m_titles[MenuCount] = {};
    QCheckBox* m_printWithDialog; // CheckBoxImpresion
    QList<AnswerBlock*> m_blocks[MenuCount];
    AttachedFilesBlock* m_files = nullptr; // Containers9
    bool m_valueListEditorAvailable = false;
};
