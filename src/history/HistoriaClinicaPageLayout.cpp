// The widget tree of the clinical-history page: its sections, page by page.
#include "history/HistoriaClinicaPage.h"

#include "app/Variables.h"

#include "history/AttachmentSlots.h"
#include "history/ActionLabel.h"
#include "history/CaptionGrid.h"
#include "history/DiseaseList.h"
#include "history/DragChip.h"
#include "history/HistoryControls.h"
#include "history/ValueLists.h"
#include "widgets/FittedText.h"
#include "widgets/IconButton.h"
#include "widgets/PickListCombo.h"
#include "widgets/SegmentedControl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

using HistoryControls::area;
using HistoryControls::combo;
using HistoryControls::field;

namespace {

// The two answer lists fix both the number and the left-to-right order of a selector's segments.
// habitRow derives the selector's maximum width from the list's length, so adding an answer here
// also widens the rows that use it.
const QStringList YesNoSometimes = {QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Ocasional")};
const QStringList YesNo = {QStringLiteral("Si"), QStringLiteral("No")};
// "Desconoce" comes first, so an unknown blood group is a choice in the list like the eight real
// groups that follow it.
const QStringList BloodGroups = {QStringLiteral("Desconoce"), QStringLiteral("O-"), QStringLiteral("O+"),
                                 QStringLiteral("A-"),        QStringLiteral("A+"), QStringLiteral("B-"),
                                 QStringLiteral("B+"),        QStringLiteral("AB-"), QStringLiteral("AB+")};

// The parent owns the returned widget from the start. When a page later goes into a stack or a tab
// widget, Qt reparents it to that container, so the callers never delete pages themselves.
QWidget* newPage(QWidget* parent)
{
    return new QWidget(parent);
}

// A habit: its selector and, for most, the "Especificar:" field beside it.
QWidget* habitRow(const QString& selectorName, const QStringList& titles, const QString& detailName, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* selector = new SegmentedControl(selectorName, titles, row);
    // Allows 90 pixels per title: three answers cap the selector at 270 and two at 180. Without
    // the cap, a selector with no detail field beside it would stretch across the whole row.
    selector->setMaximumWidth(titles.size() * 90);
    layout->addWidget(selector, 1);
    if (!detailName.isEmpty()) {
        layout->addWidget(new QLabel(QStringLiteral("Especificar:"), row));
        // The field has the same stretch as the selector, so the two share the width until the
        // selector reaches its cap, and the field takes the rest.
        layout->addWidget(field(detailName, row), 1);
    }
    return row;
}

// A pick list of one value list, with the button that edits that list just right of it.
QWidget* valueListPick(const char* name, const char* category, const char* buttonName, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    PickListCombo* box = ValueLists::pickList(QLatin1String(name), QLatin1String(category), row);
    // The box takes the spare width and the button keeps its natural size.
    layout->addWidget(box, 1);
    layout->addWidget(ValueLists::editButton(QLatin1String(buttonName), QLatin1String(category), row));
    return row;
}

// One chip and the cell it occupies. The name is read as Latin-1 and the caption as UTF-8, because
// captions carry accents, as in "Cardiopatía". Both are raw pointers that own nothing, which is
// enough here because the tables are string literals.
struct Chip {
    int row;
    int column;
    const char* name;
    const char* caption;
};

// Relatives and frequent diseases to drag into the family history, in rows of four.
QWidget* chipGrid(std::initializer_list<Chip> chips, QWidget* parent)
{
    auto* grid = new QWidget(parent);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(18);
    layout->setVerticalSpacing(2);
    for (const Chip& chip : chips)
        layout->addWidget(new DragChip(QLatin1String(chip.name), QString::fromUtf8(chip.caption), grid), chip.row, chip.column);
    // Equal stretch on all four columns keeps them the same width whatever the caption lengths.
    for (int column = 0; column < 4; ++column)
        layout->setColumnStretch(column, 1);
    layout->setRowStretch(3, 1); // the chips stay together at the top when the row is taller
    return grid;
}

// "Negados" over a text area, flush with its right edge.
DragChip* deniedChip(const char* name, QWidget* parent)
{
    auto* chip = new DragChip(QLatin1String(name), QStringLiteral("Negados"), parent);
    chip->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return chip;
}

} // namespace

// Builds a stack with two forms: index 0 is the general history and index 1 the ophthalmology
// tabs. The order of the two addWidget calls at the end fixes those indexes. Both entries of
// m_familyHistory are set once this returns, the first here and the second inside
// buildOphthalmologyTabs.
QWidget* HistoriaClinicaPage::buildAntecedentsPage()
{
    auto* page = newPage(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pagePanelEsp = new QStackedWidget(page);
    m_pagePanelEsp->setObjectName(QStringLiteral("PagePanelEsp"));
    layout->addWidget(m_pagePanelEsp);

    auto* general = newPage(m_pagePanelEsp);
    // The grid is a local helper that fills the page and goes out of scope when the method
    // returns. What it placed lives on with the page.
    CaptionGrid grid(general);
    QLabel* familyHeading = new QLabel(QStringLiteral("Antecedentes Heredo Familiares:"), general);
    familyHeading->setObjectName(QStringLiteral("LabelAHF"));
    grid.layout()->addWidget(familyHeading, 0, 0);
    // Created without a parent; addLayout below hands it to the grid's layout, which then owns it.
    // The widgets in it belong to the general form from the start.
    auto* diseaseBar = new QHBoxLayout;
    auto* refresh = new ActionLabel(QStringLiteral("LabelOtros2"), QStringLiteral("Actualizar enfermedades"), general);
    diseaseBar->addWidget(refresh);
    diseaseBar->addStretch(1);
    diseaseBar->addWidget(ValueLists::editButton(QStringLiteral("CanvasReferencia1"), QStringLiteral("ahf"), general));
    grid.layout()->addLayout(diseaseBar, 0, 1);

    auto* family = new QVBoxLayout;
    family->addWidget(chipGrid({{0, 0, "Label77", "Padre  (    )"}, {0, 1, "Label98", "Abuelos (    )"},
                                {0, 2, "Label101", "Diabetes Mellitus"}, {0, 3, "Label104", "Cardiopatía"},
                                {1, 0, "Label78", "Madre (    )"}, {1, 1, "Label99", "Tíos (    )"},
                                {1, 2, "Label102", "Hipertensión"}, {1, 3, "Label105", "Enf. Renales"},
                                {2, 0, "Label97", "Hijos (    )"}, {2, 1, "Label100", "Hermanos (    )"},
                                {2, 2, "Label103", "Cáncer"}, {2, 3, "Label106", "Negados"}},
                               general));
    // The ophthalmology tab has a second area with this same name, "hc_ahf". The "index" property,
    // 0 here and 1 there, tells them apart, as does the position in m_familyHistory; a lookup by
    // object name alone would be ambiguous.
    m_familyHistory[0] = area(QStringLiteral("hc_ahf"), general);
    m_familyHistory[0]->setProperty("index", 0);
    family->addWidget(m_familyHistory[0], 1);
    grid.layout()->addLayout(family, 1, 0);
    m_diseases = new DiseaseList(general);
    // Filled once now so the list does not wait for a press, then filled again by the same method
    // whenever "Actualizar enfermedades" is pressed. fill() therefore has to cope with a list that
    // already has content.
    m_diseases->fill();
    connect(refresh, &ActionLabel::pressed, m_diseases, &DiseaseList::fill);
    grid.layout()->addWidget(m_diseases, 1, 1);

    grid.add(2, 0, QStringLiteral("Otros antecedentes:"), area(QStringLiteral("hc_otros"), general), 2);
    grid.add(3, 0, QStringLiteral("Antecedentes sobre uso de medicamentos:"), area(QStringLiteral("hc_medicamentos"), general), 2);
    // Rows 1 to 3 hold the text areas and the disease list and share the spare height. Row 0, with
    // the heading and its buttons, keeps its natural height.
    for (int row = 1; row < 4; ++row)
        grid.stretchRow(row);
    grid.layout()->setColumnStretch(0, 1);
    grid.layout()->setColumnStretch(1, 1);
    m_pagePanelEsp->addWidget(general);
    m_pagePanelEsp->addWidget(buildOphthalmologyTabs());
    return page;
}

// Lays out personal data in a four-column grid, then the three main habits in rows 2 to 4, then a
// stack that switches between the other habits and the individual drugs.
QWidget* HistoriaClinicaPage::buildNonPathologicalPage()
{
    auto* page = newPage(this);
    CaptionGrid grid(page, QStringLiteral("Antecedentes no Patológicos."));
    // Each entry gives the pick list's name, the caption, the value-list category and the name of
    // the edit button. The order of entries is the order on screen.
    const struct {
        const char* name;
        const char* caption;
        const char* category;
        const char* button;
    } personal[] = {
        {"hc_origen", "Lugar de Origen:", "origen", "CanvasOrigen"},
        {"hc_ec", "Estado Civil:", "civil", "CanvasEstadoCivil"},
        {"hc_religion", "Religión:", "religion", "CanvasReligion"},
        {"hc_esc", "Escolaridad:", "escolaridad", "CanvasEscolaridad"},
        {"hc_nac", "Nacionalidad:", "nacionalidad", "CanvasNacionalidad"},
        {"hc_residencia", "Lugar de Residencia:", "residencia", "CanvasResidencia"},
        {"hc_ocu", "Ocupación:", "ocupacion", "CanvasOcupacion"},
    };
    // Counts cells from left to right, four to a row: cell 5 lands in row 1, column 1. The counter
    // is used again after the loop, so it has to outlive it.
    int cell = 0;
    for (const auto& box : personal) {
        grid.add(cell / 4, cell % 4, QString::fromUtf8(box.caption), valueListPick(box.name, box.category, box.button, page));
        ++cell;
    }
    // The counter is 7 here, which puts the blood group in row 1, column 3 and completes the
    // second row. One more entry in the table would push it to row 2, where "Alcoholismo:" already
    // stands.
    grid.add(cell / 4, cell % 4, QStringLiteral("Grupo Sanguíneo:"), combo(QStringLiteral("hc_grupo"), BloodGroups, page));

    grid.addBeside(2, 0, QStringLiteral("Alcoholismo:"),
                   habitRow(QStringLiteral("SegmentedControlAlcoholismo"), YesNoSometimes, QStringLiteral("hc_alco_esp"), page), 4);
    grid.addBeside(3, 0, QStringLiteral("Tabaquismo:"),
                   habitRow(QStringLiteral("SegmentedControlTabaquismo"), YesNoSometimes, QStringLiteral("hc_taba_esp"), page), 4);
    grid.addBeside(4, 0, QStringLiteral("Drogas:"),
                   habitRow(QStringLiteral("SegmentedControlDrogas"), YesNoSometimes, QStringLiteral("hc_drogas_esp"), page), 4);

    // Starts hidden, and an explicit hide() holds even when the page itself is shown, so the
    // button stays out of sight until something shows it. Its text also serves as the state of the
    // toggle connected at the end of this method.
    m_mostrarDrogas = new QPushButton(QStringLiteral("Mostrar otras drogas"), page);
    m_mostrarDrogas->setObjectName(QStringLiteral("PushButtonMostrarDrogas"));
    m_mostrarDrogas->hide();
    // Placed straight into the QGridLayout, without a caption, and aligned right so that the
    // button keeps its own size instead of filling the cell.
    grid.layout()->addWidget(m_mostrarDrogas, 6, 3, Qt::AlignRight);

    // Index 0 is the habits form and index 1 the drugs form, in the order they are added below.
    // The button's handler relies on those numbers.
    m_pagePanelAP2 = new QStackedWidget(page);
    m_pagePanelAP2->setObjectName(QStringLiteral("PagePanelAP2"));
    grid.add(6, 0, QString(), m_pagePanelAP2, 4);
    grid.stretchRow(6);

    auto* habits = newPage(m_pagePanelAP2);
    CaptionGrid habitGrid(habits);
    habitGrid.addBeside(0, 0, QStringLiteral("Actividad física:"),
                        habitRow(QStringLiteral("SegmentedControlAF"), YesNoSometimes, QStringLiteral("hc_act_esp"), habits), 4);
    // The empty braces pass an empty detailName, so these yes/no habits have no "Especificar:"
    // field. With a span of two columns each, two of them fit on one line.
    habitGrid.addBeside(1, 0, QStringLiteral("Habitación Adecuada:"),
                        habitRow(QStringLiteral("SegmentedControlHabitacion"), YesNo, {}, habits), 2);
    habitGrid.addBeside(1, 2, QStringLiteral("Higiene Adecuada:"),
                        habitRow(QStringLiteral("SegmentedControlHigiene"), YesNo, {}, habits), 2);
    habitGrid.addBeside(2, 0, QStringLiteral("Alimentación Adecuada:"),
                        habitRow(QStringLiteral("SegmentedControlAlimentacion"), YesNo, {}, habits), 2);
    habitGrid.addBeside(2, 2, QStringLiteral("Inmunizaciones:"),
                        habitRow(QStringLiteral("SegmentedControlInmunizaciones"),
                                 {QStringLiteral("Completas"), QStringLiteral("Incompletas")}, {}, habits), 2);
    habitGrid.add(3, 0, QStringLiteral("Pareja. Nombre:"), field(QStringLiteral("hc_pareja_nombre"), habits));
    habitGrid.add(3, 1, QStringLiteral("Edad:"), field(QStringLiteral("hc_pareja_edad"), habits));
    habitGrid.add(3, 2, QStringLiteral("Ocupación:"), field(QStringLiteral("hc_pareja_ocupacion"), habits));
    habitGrid.add(3, 3, QStringLiteral("Aficiones:"), field(QStringLiteral("hc_pareja_aficiones"), habits));
    habitGrid.add(4, 0, QStringLiteral("Comentarios:"), area(QStringLiteral("hc_pareja_comentarios"), habits), 4);
    // The comments area is the one multi-line control on this form, so its row takes the spare
    // height.
    habitGrid.stretchRow(4);
    m_pagePanelAP2->addWidget(habits);

    auto* drugs = newPage(m_pagePanelAP2);
    CaptionGrid drugGrid(drugs);
    // Despite its name, the caption member is not shown: both members are name fragments. For the
    // second entry they give "SegmentedControlCocaina" and "hc_cocaina_esp".
    const struct {
        const char* name;
        const char* caption;
    } substances[] = {
        {"Cannabis", "cannabis"},   {"Cocaina", "cocaina"},         {"Estimulantes", "estimulantes"},
        {"Alucinantes", "alucinantes"}, {"Inhalantes", "inhalantes"}, {"Benzodiacepinas", "benzodiacepinas"},
    };
    // The visible labels, kept apart from the name fragments because they carry accents:
    // "Cocaína:" is shown for the names built on "cocaina". The two arrays are matched by
    // position, so they must keep the same order and the same six entries.
    const char* captions[] = {"Cannabis:", "Cocaína:", "Estimulantes:", "Alucinantes:", "Inhalantes:", "Benzodiacepinas:"};
    for (int row = 0; row < 6; ++row) {
        drugGrid.addBeside(row, 0, QString::fromUtf8(captions[row]),
                           habitRow(QStringLiteral("SegmentedControl") + QLatin1String(substances[row].name), YesNoSometimes,
                                    QStringLiteral("hc_%1_esp").arg(QLatin1String(substances[row].caption)), drugs),
                           4);
    }
    // Nothing is placed in row 6. It absorbs the spare height so that the six drug rows stay
    // together at the top.
    drugGrid.stretchRow(6);
    m_pagePanelAP2->addWidget(drugs);

    // The button's text is the state. While it reads "Mostrar otras drogas", a click shows index 1
    // and changes the text to "Ocultar otras drogas"; the next click returns to index 0 and
    // restores it. The literals must match exactly, and code that switches the stack by other
    // means has to update the text too, or the next click acts on the wrong state.
    connect(m_mostrarDrogas, &QPushButton::clicked, this, [this] {
        const bool showDrugs = m_mostrarDrogas->text() == QStringLiteral("Mostrar otras drogas");
        m_pagePanelAP2->setCurrentIndex(showDrugs ? 1 : 0);
        m_mostrarDrogas->setText(showDrugs ? QStringLiteral("Ocultar otras drogas") : QStringLiteral("Mostrar otras drogas"));
    });
    return page;
}

// Lays out eight text areas in two columns of four, filled downwards. Names and captions are
// parallel arrays matched by position, so an insertion or a swap has to be made in both.
QWidget* HistoriaClinicaPage::buildPathologicalPage()
{
    auto* page = newPage(this);
    CaptionGrid grid(page, QStringLiteral("Antecedentes Patológicos."));
    const char* names[] = {"hc_eruptivos", "hc_infecciosos", "hc_quirurgicos", "hc_traumaticos",
                           "hc_tumorales", "hc_enfermedades", "hc_transfusionales", "hc_alergicos"};
    const char* captions[] = {"Eruptivos:", "Infecciosos:", "Quirúrgicos:", "Traumáticos:",
                              "Tumorales:", "Enfermedades:", "Transfusionales:", "Alérgicos:"};
    for (int i = 0; i < 8; ++i) {
        // Indexes 0 and 4 are the tops of the two columns, "Eruptivos:" and "Tumorales:", and get
        // a "Negados" chip to drag. The other areas pass a null pointer, meaning no extra widget.
        QWidget* denied = i == 0 ? deniedChip("Label107", page) : i == 4 ? deniedChip("Label108", page) : nullptr;
        // The remainder gives the row and the quotient the column, so index 5, "Enfermedades:",
        // goes to row 1, column 1. This is the reverse of the left-to-right filling of the
        // personal-data grid.
        grid.add(i % 4, i / 4, QString::fromUtf8(captions[i]), area(QLatin1String(names[i]), page), 1, denied);
        grid.stretchRow(i % 4);
    }
    return page;
}

QWidget* HistoriaClinicaPage::buildGynaecologyPage()
{
    auto* page = newPage(this);
    CaptionGrid grid(page, QStringLiteral("Antecedentes Gineco Obstétricos."));
    grid.add(0, 0, QStringLiteral("Menarca:"), field(QStringLiteral("hc_menarca"), page));
    grid.add(0, 1, QStringLiteral("Eumenorreica:"), field(QStringLiteral("hc_eumo"), page));
    grid.add(0, 2, QStringLiteral("Dismenorrea:"), field(QStringLiteral("hc_disme"), page));
    // The caption is an abbreviation, so its full wording is put in a tooltip on the widget that
    // add() returns.
    grid.add(0, 3, QStringLiteral("IVSA:"), field(QStringLiteral("hc_ivsa"), page))->setToolTip(QStringLiteral("Inicio de vida sexual:"));
    grid.add(1, 0, QStringLiteral("Parejas sexuales:"), field(QStringLiteral("hc_parejas_sexuales"), page));
    grid.add(1, 1, QStringLiteral("Planificación familiar:"), valueListPick("hc_planificacion", "metodo_anticonceptivo", "CanvasPlanificacion", page));
    grid.add(1, 2, QStringLiteral("D.O.C. ( Detección Oportuna de Cáncer)"),
             field(QStringLiteral("hc_deteccion_oportuna_cancer"), page));

    // The last menstrual period is kept as typed: no input mask, whose empty text would be "//".
    QLineEdit* fur = field(QStringLiteral("hc_fur"), page);
    // A placeholder is not part of the text: an untouched field still reads as empty while showing
    // the expected format.
    fur->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    FittedText::keepDateWhole(fur);
    grid.add(2, 0, QStringLiteral("FUR:"), fur);
    // These three sit to the right of "FUR:" in columns 1 to 3. Read-only blocks typing but not
    // setText, so code can still fill them in.
    const struct {
        const char* name;
        const char* caption;
    } dating[] = {{"hc_gestacion", "Edad de Gestación:"},
                  {"hc_edadestimada", "Fecha aproximada del parto:"},
                  {"hc_trimestre", "Trimestre:"}};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* edit = field(QLatin1String(dating[i].name), page);
        edit->setReadOnly(true);
        grid.add(2, i + 1, QString::fromUtf8(dating[i].caption), edit);
    }
    grid.add(3, 0, QStringLiteral("Ritmo:"), area(QStringLiteral("hc_ritmo"), page));
    grid.add(3, 1, QStringLiteral("Gestas:"), area(QStringLiteral("hc_gestas"), page));
    grid.add(3, 2, QStringLiteral("Partos:"), area(QStringLiteral("hc_partos"), page));
    grid.add(3, 3, QStringLiteral("Cesáreas:"), area(QStringLiteral("hc_cesareas"), page));
    grid.add(4, 0, QStringLiteral("Abortos:"), area(QStringLiteral("hc_abortos"), page));
    // The free notes have no caption of their own; the blank keeps them level with "Abortos:".
    grid.add(4, 1, QStringLiteral(" "), area(QStringLiteral("hc_gotros"), page), 3);

    grid.addBeside(5, 0, QStringLiteral("Embarazo:"), new SegmentedControl(QStringLiteral("SegmentedControlHCEmbarazo"), YesNo, page));
    grid.addBeside(5, 1, QStringLiteral("Menopausia:"), new SegmentedControl(QStringLiteral("SegmentedControlMenopausia"), YesNo, page));
    // The lambda is called on the spot and returns one container with the label and the field,
    // which lets the pair occupy a single cell beside "Menopausia:". The field's parent is that
    // container, not the page.
    grid.add(5, 2, QString(), [&] {
        auto* age = new QWidget(page);
        auto* layout = new QHBoxLayout(age);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(QStringLiteral("Edad:"), age));
        layout->addWidget(field(QStringLiteral("hc_menopausia_edad"), age), 1);
        return age;
    }());
    grid.addBeside(6, 0, QStringLiteral("Infertilidad:"), new SegmentedControl(QStringLiteral("SegmentedControlInfertilidad"), YesNo, page));
    // The first stage's title has always read "1º"; the answer stored and matched is "1ª".
    auto* stage = new SegmentedControl(QStringLiteral("SegmentedControlEtapa"), {QStringLiteral("1º"), QStringLiteral("2ª")}, page);
    // Titles and values are matched by position, so both lists must keep two entries in the same
    // order.
    stage->setValues({QStringLiteral("1ª"), QStringLiteral("2ª")});
    grid.addBeside(6, 1, QStringLiteral("Etapa:"), stage);
    grid.addBeside(6, 2, QStringLiteral("Tratamiento:"), new SegmentedControl(QStringLiteral("SegmentedControlTratamiento"), YesNo, page));

    // The study windows save the history first and then open on the patient.
    auto* studies = new QHBoxLayout;
    for (const auto& [name, caption] : {std::pair{"PushButton1", "Estudios GO Realizados"}, std::pair{"PushButton2", "Control Prenatal"}}) {
        auto* button = new QPushButton(QString::fromUtf8(caption), page);
        button->setObjectName(QLatin1String(name));
        studies->addWidget(button);
    }
    studies->addStretch(1);
    // The column span of -1 runs to the last column of the grid, so the row of buttons follows the
    // width of the form without repeating its column count.
    grid.layout()->addLayout(studies, 8, 0, 1, -1);
    // Rows 3 and 4 hold the multi-line areas and share the spare height; the rows of one-line
    // fields and selectors keep theirs.
    grid.stretchRow(3);
    grid.stretchRow(4);
    return page;
}

// Uses the same downward filling as buildPathologicalPage: index 4, "Digestivo:", starts the
// second column. The names and captions arrays must stay in step, and "Padecimiento Actual:" goes
// below both columns.
QWidget* HistoriaClinicaPage::buildSystemsPage()
{
    auto* page = newPage(this);
    CaptionGrid grid(page, QStringLiteral("Interrogatorio por Aparatos y Sistemas."));
    const char* names[] = {"hc_piel", "hc_neuro", "hc_uri", "hc_resp", "hc_digestivo", "hc_cardio", "hc_gential", "hc_musculo"};
    const char* captions[] = {"Piel y anexos:", "Neuropsiquiátrico:", "Urinario:",   "Respiratorio:",
                              "Digestivo:",     "Cardio Circulatorio:", "Genital/mama:", "Músculo esquelético:"};
    for (int i = 0; i < 8; ++i) {
        // The tops of the two columns, "Piel y anexos:" and "Digestivo:", get the "Negados" chips.
        QWidget* denied = i == 0 ? deniedChip("Label109", page) : i == 4 ? deniedChip("Label110", page) : nullptr;
        grid.add(i % 4, i / 4, QString::fromUtf8(captions[i]), area(QLatin1String(names[i]), page), 1, denied);
        grid.stretchRow(i % 4);
    }
    grid.add(4, 0, QStringLiteral("Padecimiento Actual:"), area(QStringLiteral("hc_pa"), page), 2);
    grid.stretchRow(4);
    return page;
}

// Stacks the vital signs, the examination notes, the laboratory notes and the attachment slots in
// a single column. The vital signs have a container of their own so that their narrow fields do
// not have to follow the page's grid.
QWidget* HistoriaClinicaPage::buildExaminationPage()
{
    auto* page = newPage(this);
    CaptionGrid grid(page, QStringLiteral("Exploración Física."));
    auto* vitals = new QWidget(page);
    auto* row = new QHBoxLayout(vitals);
    row->setContentsMargins(0, 0, 0, 0);
    // Blood pressure takes two entries. The second has "/" as its caption, so the row reads "TA:",
    // first field, "/", second field.
    const struct {
        const char* name;
        const char* caption;
    } signs[] = {{"hc_ta1", "TA:"},     {"hc_ta2", "/"},       {"hc_fc", "FC:"},        {"hc_fr", "FR:"},
                 {"hc_temp", "Temp:"},  {"hc_peso", "Peso:"},   {"hc_talla", "Talla:"},  {"hc_imc", "IMC:"},
                 {"hc_cintura", "Cintura:"}, {"hc_cadera", "Cadera:"}, {"hc_icc", "ICC:"}};
    for (const auto& sign : signs) {
        row->addWidget(new QLabel(QString::fromUtf8(sign.caption), vitals));
        QLineEdit* edit = field(QLatin1String(sign.name), vitals);
        edit->setMaximumWidth(70);
        row->addWidget(edit);
    }
    // Takes the leftover width, which keeps the labels and fields packed to the left.
    row->addStretch(1);
    // Looks the fields up by object name, so it has to run after the loop that creates them, and
    // both names must stay in the table. findChild returns null for a name it cannot find, and the
    // result is used without a test.
    for (const char* bloodPressure : {"hc_ta1", "hc_ta2"})
        vitals->findChild<QLineEdit*>(QLatin1String(bloodPressure))->setMaxLength(3);
    grid.add(0, 0, QString(), vitals);
    grid.add(1, 0, QString(), area(QStringLiteral("hc_ef"), page));
    grid.add(2, 0, QStringLiteral("Estudios de Laboratorio y Gabinete:"), area(QStringLiteral("hc_exa_lab"), page));
    // Every slot action addresses the patient the page shows, and only while that is the current one.
    m_attachments = new AttachmentSlots(
        AttachmentFamily::History,
        [this] { return m_shownPatient == Variables::mCurrentPacienteID ? m_shownPatient : QString(); }, page);
    // Both objects live in the interface thread, so the connection is direct: PacientesGuardarHC
    // has finished before the emitting code continues with the arriving drop.
    connect(m_attachments, &AttachmentSlots::dropArriving, this, &HistoriaClinicaPage::PacientesGuardarHC);
    // Like the patient sheet, exporting waits for a patient to be chosen.
    m_attachments->setExportsEnabled(false);
    grid.add(3, 0, QString(), m_attachments);
    grid.stretchRow(1);
    grid.stretchRow(2);
    return page;
}

QWidget* HistoriaClinicaPage::buildDiagnosesPage()
{
    auto* page = newPage(this);
    // No title is passed, because the heading is assembled by hand below to make room for the edit
    // button in front of it.
    CaptionGrid grid(page);
    // The section's value list stands before its heading, not beside one box: it feeds all five.
    auto* heading = new QHBoxLayout;
    heading->addWidget(ValueLists::editButton(QStringLiteral("CanvasNEDX1"), QStringLiteral("dx"), page));
    heading->addWidget(CaptionGrid::heading(QStringLiteral("Diagnósticos."), page), 1);
    grid.layout()->addLayout(heading, 0, 0);
    const char* captions[] = {"I Diagnóstico:", "II Diagnóstico:", "III Diagnóstico:", "IV Diagnóstico:", "V Diagnóstico:"};
    // The same i + 1 gives the row, since row 0 is the heading, and the number in the name: index
    // 2 becomes "hc_dx3" in row 3 under "III Diagnóstico:".
    for (int i = 0; i < 5; ++i) {
        PickListCombo* box = ValueLists::diagnosisPickList(QStringLiteral("hc_dx%1").arg(i + 1), page);
        grid.add(i + 1, 0, QString::fromUtf8(captions[i]), box);
    }
    grid.add(6, 0, QStringLiteral("Tratamiento:"), area(QStringLiteral("hc_tx"), page));
    grid.stretchRow(6);
    return page;
}

// Called from buildAntecedentsPage, which puts the result in its stack; the stack then takes over
// as parent from this page. The first tab holds the history and the second the examination, with
// one column per eye.
QWidget* HistoriaClinicaPage::buildOphthalmologyTabs()
{
    m_tabPanel2 = new QTabWidget(this);
    m_tabPanel2->setObjectName(QStringLiteral("TabPanel2"));

    auto* history = newPage(m_tabPanel2);
    CaptionGrid historyGrid(history);
    historyGrid.layout()->setContentsMargins(6, 6, 6, 6);
    // The second area named "hc_ahf", with index 1. It shows the same item of the history as the
    // one on the general form.
    m_familyHistory[1] = area(QStringLiteral("hc_ahf"), history);
    m_familyHistory[1]->setProperty("index", 1);
    historyGrid.add(0, 0, QStringLiteral("Antecedentes heredofamiliares."), m_familyHistory[1]);
    historyGrid.add(0, 1, QStringLiteral("Antecedentes patológicos."), area(QStringLiteral("hc_ofta_pat"), history));
    historyGrid.add(1, 0, QStringLiteral("Antecedentes personales oftalmológicos."), area(QStringLiteral("hc_ofta_ofta"), history));
    historyGrid.add(1, 1, QStringLiteral("Motivo de consulta."), area(QStringLiteral("hc_ofta_consulta"), history));
    historyGrid.stretchRow(0);
    historyGrid.stretchRow(1);
    m_tabPanel2->addTab(history, QStringLiteral("Antecedentes"));

    auto* exam = newPage(m_tabPanel2);
    CaptionGrid examGrid(exam);
    examGrid.layout()->setContentsMargins(6, 6, 6, 6);
    // Row 0 is the header, with "OD" over column 1 and "OI" over column 2. Column 0 stays empty
    // there because it holds the row labels.
    examGrid.add(0, 1, QString(), new QLabel(QStringLiteral("OD"), exam));
    examGrid.add(0, 2, QString(), new QLabel(QStringLiteral("OI"), exam));
    // Each entry is one line of the examination with a field name for each eye. The flag selects a
    // multi-line area instead of a one-line field. It shares its name with the helper function
    // area(), so pair.area is the flag and area(...) creates the control.
    const struct {
        const char* caption;
        const char* right;
        const char* left;
        bool area;
    } pairs[] = {
        {"Av", "hc_ofta_av1", "hc_ofta_av2", false},
        {"AVCC", "hc_ofta_avcc1", "hc_ofta_avcc2", false},
        {"Refracción", "hc_ofta_refraccion1", "hc_ofta_refraccion2", false},
        {"Movimientos oculares.", "hc_ofta_mo", "hc_ofta_mo1", true},
        {"Segmento anterior.", "hc_ofta_sa", "hc_ofta_sa1", true},
        {"Segmento posterior.", "hc_ofta_sp", "hc_ofta_sp1", true},
        {"Anexos oculares.", "hc_ofta_anexos", "hc_ofta_anexos1", true},
        {"Reborde orbitario:", "hc_ofta_orbi", "hc_ofta_orbi1", true},
        {"Reborde palpebral:", "hc_ofta_palpebral", "hc_ofta_palpebral1", true},
        {"Película lagrimal:", "hc_ofta_pelicula", "hc_ofta_pelicula1", true},
    };
    // Starts below the header and goes up by one for each pair. After the ten pairs it stands at
    // 11, which the code below uses for the pupil reflexes, with 12 for the final notes. Adding a
    // pair moves both down without further changes.
    int row = 1;
    for (const auto& pair : pairs) {
        examGrid.layout()->addWidget(new QLabel(QString::fromUtf8(pair.caption), exam), row, 0);
        // Eye 0 takes the right name and goes to column 1, under "OD"; eye 1 takes the left name
        // and goes to column 2, under "OI".
        for (int eye = 0; eye < 2; ++eye) {
            const QString name = QLatin1String(eye == 0 ? pair.right : pair.left);
            // The two helpers return different widget types, and the conditional operator needs a
            // common one. Casting one branch to QWidget* lets the other convert to it.
            QWidget* control = pair.area ? static_cast<QWidget*>(area(name, exam)) : field(name, exam);
            // A minimum of 36 pixels stops the layout from squeezing the many stacked areas flat.
            // One-line fields keep their natural height.
            if (pair.area)
                control->setMinimumHeight(36);
            examGrid.add(row, eye + 1, QString(), control);
        }
        ++row;
    }
    // The two controls on this line carry captions of their own, so the row label is aligned to
    // the bottom to sit level with the boxes.
    examGrid.layout()->addWidget(new QLabel(QStringLiteral("Reflejos pupilares."), exam), row, 0, Qt::AlignBottom);
    examGrid.add(row, 1, QStringLiteral("Acomodación:"), field(QStringLiteral("hc_ofta_acomodacion"), exam));
    examGrid.add(row, 2, QStringLiteral("Fotomotor:"), field(QStringLiteral("hc_ofta_fotomotor"), exam));
    examGrid.add(row + 1, 0, QStringLiteral("Exploración oftalmológica."), area(QStringLiteral("hc_ofta_exp"), exam), 3);
    // The free notes alone take the spare height. Below, the two eye columns share the spare width
    // equally, and the label column stays as wide as its text.
    examGrid.stretchRow(row + 1);
    examGrid.layout()->setColumnStretch(1, 1);
    examGrid.layout()->setColumnStretch(2, 1);
    m_tabPanel2->addTab(exam, QStringLiteral("Exploración"));
    return m_tabPanel2;
}

// All the groups share one grid, so the size of each table decides where the next may begin. Chips
// and their area are in row 0, headings in rows 1 and 5, perinatal fields in rows 2 to 4, personal
// fields in rows 6 and 7, and the areas in row 8.
QWidget* HistoriaClinicaPage::buildPaediatricHistoryPage()
{
    auto* page = newPage(this);
    CaptionGrid grid(page, QStringLiteral("Antecedentes Heredofamiliares"));
    grid.add(0, 0, QString(),
             chipGrid({{0, 0, "Label111", "Padre  (    )"}, {0, 1, "Label114", "Abuelos (    )"},
                       {0, 2, "Label117", "Diabetes Mellitus"}, {0, 3, "Label120", "Enf. Neurológicas"},
                       {1, 0, "Label112", "Madre (    )"}, {1, 2, "Label118", "Hipertensión"},
                       {1, 3, "Label121", "Asma"}, {2, 2, "Label119", "Alergias"}, {2, 3, "Label122", "Negados"}},
                      page),
             2);
    grid.add(0, 2, QString(), area(QStringLiteral("hcp_edndocrinos"), page), 2);
    grid.addHeading(1, QStringLiteral("Antecedentes pre perinatales."));
    const struct {
        const char* name;
        const char* caption;
    } perinatal[] = {
        {"hcp_productogesta", "Producto de la gesta No."},
        {"hcp_controlembarazo", "Control del embarazo a partir del mes:"},
        {"hcp_duracionembarazo", "Duración del embarazo:"},
        {"hcp_apgar", "Llanto espontáneo al nacer (Apgar):"},
        {"hcp_apppeso", "Peso:"},
        {"hcp_apptalla", "Talla al nacer:"},
        {"hcp_nacimiento", "Nacimiento:"},
        {"hcp_complicaciones", "Complicaciones:"},
        {"hcp_incubadora", "Incubadora (Tiempo y motivo):"},
    };
    int cell = 0;
    for (const auto& item : perinatal) {
        // Three to a line starting at row 2: the nine entries end at row 4. A tenth would land in
        // row 5, on top of the next heading.
        grid.add(2 + cell / 3, cell % 3, QString::fromUtf8(item.caption), field(QLatin1String(item.name), page));
        ++cell;
    }
    grid.addHeading(5, QStringLiteral("Antecedentes personales patológicos y no patológicos."));
    const struct {
        const char* name;
        const char* caption;
    } personal[] = {
        {"hcp_apnp_lactancia", "Lactancia (Maternal, cuanto tiempo):"},
        {"hcp_apnp_inicioaprobacion", "Inicio de aprobación (Edad y tipo de alimento utilizado):"},
        {"hcp_apnp_alimentacionactual", "Alimentación actual y consistencia del alimento:"},
        {"hcp_hospitalizacion", "Hospitalización (Tiempo y monto):"},
        {"hcp_exantematicas", "Exantemáticas:"},
    };
    // The counter restarts because this group has its own starting row. Five entries fill row 6
    // and part of row 7; there is room for one more before the areas in row 8.
    cell = 0;
    for (const auto& item : personal) {
        grid.add(6 + cell / 3, cell % 3, QString::fromUtf8(item.caption), field(QLatin1String(item.name), page));
        ++cell;
    }
    const char* areas[] = {"hcp_inmunizaciones", "hcp_qquirurgicos", "hcp_transfusionales", "hcp_traumaticos"};
    const char* areaCaptions[] = {"Inmunizaciones:", "Quirúrgicos:", "Transfusionales:", "Traumáticos:"};
    for (int i = 0; i < 4; ++i)
        grid.add(8, i, QString::fromUtf8(areaCaptions[i]), area(QLatin1String(areas[i]), page));
    grid.stretchRow(0);
    grid.stretchRow(8);
    return page;
}

// Two groups of nine fields, three to a line: the milestones in rows 0 to 2 and the systems in
// rows 4 to 6, with a heading between them.
QWidget* HistoriaClinicaPage::buildPaediatricDevelopmentPage()
{
    auto* page = newPage(this);
    CaptionGrid grid(page, QStringLiteral("Desarrollo psico-motor (edades)."));
    // The field names are numbered by position: index 4, "Camina solo:", is
    // "hcp_desarrollopsico_motor5" in row 1, column 1. Reordering the captions would therefore put
    // them over fields that hold another milestone's age.
    const char* milestones[] = {"Sostiene la cabeza:", "Se para con apoyo:", "Balbucea:",
                                "Se sienta solo:",     "Camina solo:",       "Primeras palabras con significado:",
                                "Gatea:",              "Corre:",             "Control esfínteres:"};
    for (int i = 0; i < 9; ++i)
        grid.add(i / 3, i % 3, QString::fromUtf8(milestones[i]),
                 field(QStringLiteral("hcp_desarrollopsico_motor%1").arg(i + 1), page));
    grid.addHeading(3, QStringLiteral("Interrogatorio y explicación por Aparatos y Sistemas:"));
    const struct {
        const char* name;
        const char* caption;
    } systems[] = {
        {"hcp_pielanexos", "Piel y anexos:"},       {"hcp_digestivo", "Digestivo:"},
        {"hcp_neuropsiquiatrico", "Neuropsiquiátrico:"}, {"hcp_cardiovascular", "Cardiovascular:"},
        {"hcp_genitourinario", "Genitu Urinario:"}, {"hcp_linfohematico", "Linfohemático:"},
        {"hcp_respiratorio", "Respiratorio:"},      {"hcp_musculoesqueletico", "Músculo esquelético:"},
        {"hcp_nervioso", "Nervioso:"},
    };
    for (int i = 0; i < 9; ++i)
        grid.add(4 + i / 3, i % 3, QString::fromUtf8(systems[i].caption), field(QLatin1String(systems[i].name), page));
    // Row 7 is empty and takes the spare height, since this page has one-line fields and no area
    // to stretch.
    grid.stretchRow(7);
    return page;
}

// The rows are shared by groups of different widths: foods go four to a line, and the examination
// that follows goes five to a line.
QWidget* HistoriaClinicaPage::buildPaediatricFeedingPage()
{
    auto* page = newPage(this);
    CaptionGrid grid(page, QStringLiteral("Edad de inicio de los siguientes alimentos."));
    // Here too the position gives the field number: "Otros:", index 6, is "hcp_edadalimentos7" in
    // row 1, column 2. New foods belong at the end if the existing numbers are to keep their
    // meaning.
    const char* foods[] = {"Huevo:", "Leche entera:", "Cítricos:", "Chocolate:", "Fresa:", "Pescado:", "Otros:"};
    for (int i = 0; i < 7; ++i)
        grid.add(i / 4, i % 4, QString::fromUtf8(foods[i]), field(QStringLiteral("hcp_edadalimentos%1").arg(i + 1), page));
    grid.add(2, 0, QStringLiteral("Hábitos higiénicos (Frecuencia de baño, cambio de ropa, aseo dental):"),
             field(QStringLiteral("hcp_habitoshigienicos"), page), 4);
    grid.addHeading(3, QStringLiteral("Exploración física:"));
    const struct {
        const char* name;
        const char* caption;
    } exam[] = {{"hcp_exfpeso", "Peso:"}, {"hcp_exftalla", "Talla:"}, {"hcp_exftemperatura", "Temp:"},
                {"hcp_exffc", "F.C:"},    {"hcp_exffr", "F.R:"},      {"hcp_exfpc", "P.C:"},
                {"hcp_exfpt", "P.T:"},    {"hcp_exfpa", "P.A:"},      {"hcp_exfta", "T.A:"}};
    // Five to a line from row 4: "P.C:", index 5, opens row 5. The nine entries leave one free
    // cell before "Observaciones:" in row 6.
    for (int i = 0; i < 9; ++i)
        grid.add(4 + i / 5, i % 5, QString::fromUtf8(exam[i].caption), field(QLatin1String(exam[i].name), page));
    grid.add(6, 0, QStringLiteral("Observaciones:"), area(QStringLiteral("hcp_observaciones"), page), 5);
    grid.stretchRow(6);
    return page;
}

// The answers of the selectors, kept out of sight where the save reads them.
void HistoriaClinicaPage::buildHiddenFields()
{
    // There is one name for each answer selector on the non-pathological and gynaecology pages,
    // nineteen in all. The fields belong to the whole page widget and not to a section, so a new
    // selector whose answer is to be saved needs its name added here.
    const char* names[] = {"hc_alco_tx",     "hc_taba_tx",         "hc_drogas_tx",      "hc_cannabis_tx",
                           "hc_cocaina_tx",  "hc_estimulantes_tx", "hc_alucinantes_tx", "hc_inhalantes_tx",
                           "hc_benzodiacepinas_tx", "hc_act_tx",   "hc_habitacion_tx",  "hc_higiene_tx",
                           "hc_alim_tx",     "hc_inmu_tx",         "hc_embarazo",       "hc_menopausia",
                           "hc_inf",         "hc_inf_etapa",       "hc_inf_tratamiento"};
    for (const char* name : names)
        HistoryControls::hiddenField(QLatin1String(name), this);
}

// Creates four alternative bars, all hidden at first, and leaves it to later code to choose which
// one appears. m_sectionBars is filled in the same order, so a bar's position in it equals the bar
// number passed to showSection.
void HistoriaClinicaPage::buildSectionBars(QLayout* into)
{
    // The same title can have a different position in each bar: "DX / TX" is segment 6 in the
    // first, 2 in the second and 5 in the third. A segment number therefore means nothing without
    // its bar number.
    const QStringList bars[] = {
        {QStringLiteral("ANT"), QStringLiteral("APNP"), QStringLiteral("APP"), QStringLiteral("AGO"),
         QStringLiteral("IAS / PA"), QStringLiteral("EF / EXA-LAB"), QStringLiteral("DX / TX")},
        {QStringLiteral("OFTALMOLOGÍA"), QStringLiteral("EF / EXA-LAB"), QStringLiteral("DX / TX")},
        {QStringLiteral("ANT"), QStringLiteral("APNP"), QStringLiteral("APP"), QStringLiteral("IAS / PA"),
         QStringLiteral("EF / EXA-LAB"), QStringLiteral("DX / TX")},
        {QStringLiteral("Antecedentes"), QStringLiteral("Desarrollo | IEPA"), QStringLiteral("Alimentos | Exf | Obs")},
    };
    for (int bar = 0; bar < 4; ++bar) {
        // The first three bars share one object name and differ by their "index" property. The
        // fourth has its own name and no index.
        auto* selector = new SegmentedControl(bar < 3 ? QStringLiteral("SegmentedControl1") : QStringLiteral("SegmentedControlP"),
                                               bars[bar], this);
        if (bar < 3)
            selector->setProperty("index", bar);
        selector->hide();
        into->addWidget(selector);
        // The bar number is captured by value, because the loop variable no longer exists when a
        // segment is clicked.
        connect(selector, &SegmentedControl::segmentClicked, this, [this, bar](int segment) { showSection(bar, segment); });
        m_sectionBars.append(selector);
    }
}
