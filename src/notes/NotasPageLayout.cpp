// The widget tree of the progress-note page: the list column, then the pages of PagePanelNE.
#include "notes/NotasPage.h"

#include "app/Pictures.h"
#include "history/AttachmentSlots.h"
#include "history/HistoryControls.h"
#include "history/ValueLists.h"
#include "dialogs/HelpPage.h"
#include "mainwindow/Panel.h"
#include "dialogs/RecordDatePicker.h"
#include "templates/Plantillas.h"
#include "widgets/IconButton.h"
#include "widgets/PageControls.h"
#include "widgets/FittedText.h"
#include "widgets/PickListCombo.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TemplatePicker.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using HistoryControls::area;
using HistoryControls::field;

namespace {

using PageControls::caption;
using PageControls::icon;

// Installs a vertical layout on `page`, which owns it from then on. Pass a widget that has no
// layout yet: Qt refuses a second one, and what was added to it would not be laid out. The 4
// pixels at the top are repeated by hand in buildNotePage and buildOphthalmologySecondPage, whose
// outer layouts are not vertical, so change the three together to keep the pages level.
QVBoxLayout* column(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);
    return layout;
}

// Caps the width without fixing it: the field may still shrink when the row is tight, but it never
// takes spare width from its neighbours. The name goes through QLatin1String, so it has to stay
// plain ASCII.
QLineEdit* narrowField(const char* name, QWidget* parent, int width = 60)
{
    QLineEdit* edit = field(QLatin1String(name), parent);
    edit->setMaximumWidth(width);
    return edit;
}

} // namespace

// Builds the left column from top to bottom: icon row, date and reason, list heading, list, count
// line. It sets m_new, m_save, m_delete, m_print, m_datePicker, m_showAll, m_list and m_total,
// which are null until it has run, so whatever uses them has to come later.
QWidget* NotasPage::buildListColumn()
{
    auto* listColumn = new QWidget(this);
    // The fixed width keeps long rows in the list or long reasons in the combo from widening the
    // column.
    listColumn->setFixedWidth(321);
    auto* layout = column(listColumn);

    auto* icons = new QHBoxLayout;
    m_new = icon("Canvas76", Pictures::doc_new(), QStringLiteral("Nuevo"), listColumn);
    m_save = icon("Canvas77", Pictures::like(), QStringLiteral("Guardar"), listColumn);
    m_delete = icon("Canvas78", Pictures::elimiar_b(), QStringLiteral("Eliminar"), listColumn);
    IconButton* search = icon("Canvas79", Pictures::buscar_b(), QStringLiteral("Buscar"), listColumn);
    m_print = icon("Canvas80", Pictures::imprimir_b(), QStringLiteral("Imprimir"), listColumn);
    IconButton* help = icon("Canvas75", Pictures::info(), QStringLiteral("Ayuda"), listColumn);
    // The order in these braces is the order on screen, left to right. Search and help are wired
    // just below and need no member; the other four stay reachable through their members, since
    // nothing is connected to them here.
    for (IconButton* button : {m_new, m_save, m_delete, search, m_print, help})
        icons->addWidget(button);
    connect(search, &IconButton::pressed, this, &NotasPage::Canvas79_MouseDown);
    // The lambda captures nothing, yet `this` is still given as context, so that the connection
    // ends with the page.
    connect(help, &IconButton::pressed, this, [] { HelpPage::open(3); });
    icons->addStretch(1);
    layout->addLayout(icons);

    auto* header = new QGridLayout;
    header->addWidget(caption("Label5", QStringLiteral("Creación:"), listColumn), 0, 0);
    header->addWidget(caption("Label6", QStringLiteral("Motivo:"), listColumn), 0, 1);
    m_datePicker = RecordDatePicker::notas(listColumn);
    m_datePicker->setFixedSize(104, 27);
    // The page is built with no note chosen, so there is no date to show or change: the picker
    // starts both disabled and hidden. Code that brings it back has to undo the two states
    // separately, as a visible picker would still be greyed out.
    m_datePicker->setEnabled(false);
    m_datePicker->hide();
    // The picker shares cell (1, 0) with the hidden date field added next. QGridLayout allows
    // this, and a hidden widget takes no room, so the two do not overlap as long as at most one of
    // them is visible.
    header->addWidget(m_datePicker, 1, 0);
    // The typed date field of older versions: never shown, the stepper alone sets the date.
    header->addWidget(HistoryControls::hiddenField(QStringLiteral("ne_creacion"), listColumn), 1, 0);
    auto* reason = new QHBoxLayout;
    reason->setSpacing(4);
    // The combo and the edit button beside it are tied together by the same list key,
    // "motivo_cita". Change it in both places, or the button would edit another list than the one
    // the combo offers.
    reason->addWidget(ValueLists::pickList(QStringLiteral("ne_motivo"), QStringLiteral("motivo_cita"), listColumn), 1);
    reason->addWidget(ValueLists::editButton(QStringLiteral("CanvasPlanificacion1"), QStringLiteral("motivo_cita"), listColumn));
    header->addLayout(reason, 1, 1);
    header->setColumnStretch(1, 1);
    layout->addLayout(header);

    auto* listTitle = new QHBoxLayout;
    m_showAll = icon("Canvas101", Pictures::lista_c(), QStringLiteral("Mostrar todos"), listColumn);
    listTitle->addWidget(m_showAll);
    listTitle->addWidget(caption("Label42", QStringLiteral("Lista de Notas Evolución."), listColumn), 1);
    layout->addLayout(listTitle);

    m_list = new RecordList(QStringLiteral("ListboxNotas"), 6, listColumn);
    QFont listFont(QStringLiteral("Georgia"));
    listFont.setPointSize(12);
    m_list->setFont(listFont);
    m_list->setCursor(Qt::PointingHandCursor);
    // The stretch gives the list the height left over by the rows above and the count line below.
    layout->addWidget(m_list, 1);
    // Starts empty because nothing has been listed yet; showNotes writes the count into it, or the
    // reason why there are no rows.
    m_total = caption("TotalNotas", QString(), listColumn);
    layout->addWidget(m_total);
    return listColumn;
}

// Builds the note's main page: the pregnancy group and the medical note on the left, the
// instructions with their template picker on the right. Sets m_pregnancyBox, m_pregnancy and
// m_templates.
QWidget* NotasPage::buildNotePage()
{
    // The page is first parented to `this`, as in the other page builders, so it has an owner from
    // the start. Adding it to a stack or layout later reparents it; until then it has no place of
    // its own on screen.
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);

    auto* left = new QVBoxLayout;
    m_pregnancyBox = new QGroupBox(page);
    m_pregnancyBox->setObjectName(QStringLiteral("GroupBoxEmbarazo"));
    // While the group is hidden the layout gives its height to the note's text area below, so
    // showing or hiding the group is enough and nothing has to be resized by hand.
    m_pregnancyBox->hide();
    // In this grid, column 0 is kept for the chart button, which spans the three rows. The title
    // in row 0 spans columns 1 to 5, and below it each of these columns has its caption in row 1
    // and its control in row 2. A further column would need a wider span for the title.
    auto* box = new QGridLayout(m_pregnancyBox);
    QLineEdit* lastPeriod = narrowField("ne_fur", m_pregnancyBox, 110);
    lastPeriod->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    FittedText::keepDateWhole(lastPeriod);
    box->addWidget(caption("Label38", QStringLiteral("Control de embarazo."), m_pregnancyBox), 0, 1, 1, 5);
    box->addWidget(caption("LFUR1", QStringLiteral("FUR:"), m_pregnancyBox), 1, 1);
    box->addWidget(lastPeriod, 2, 1);
    box->addWidget(caption("LFUR11", QStringLiteral("Embarazo:"), m_pregnancyBox), 1, 2);
    m_pregnancy = new SegmentedControl(QStringLiteral("SegmentedControlNEEmbarazo"),
                                       {QStringLiteral("Si"), QStringLiteral("No")}, 52, m_pregnancyBox);
    box->addWidget(m_pregnancy, 2, 2);
    box->addWidget(caption("LGestacion1", QStringLiteral("Edad de Gestación:"), m_pregnancyBox), 1, 3);
    box->addWidget(field(QStringLiteral("ne_gestacion"), m_pregnancyBox), 2, 3);
    box->addWidget(caption("LEdadestimada1", QStringLiteral("Fecha probable de Parto:"), m_pregnancyBox), 1, 4);
    box->addWidget(field(QStringLiteral("ne_edadestimada"), m_pregnancyBox), 2, 4);
    box->addWidget(caption("LTrimestre1", QStringLiteral("Trimestre:"), m_pregnancyBox), 1, 5);
    box->addWidget(field(QStringLiteral("ne_trimestre"), m_pregnancyBox), 2, 5);
    // The chart button opens the pregnancy chart page at the left end of the group.
    IconButton* chart = icon("Canvas1", Pictures::g011(), QString(), m_pregnancyBox);
    chart->setFixedSize(80, 80);
    box->addWidget(chart, 0, 0, 3, 1);
    left->addWidget(m_pregnancyBox);
    // The field is hidden and takes no room, but it still belongs to the page, so it can be read
    // and written by its name like the visible ones.
    left->addWidget(HistoryControls::hiddenField(QStringLiteral("ne_embarazo"), page));
    left->addWidget(caption("Label39", QStringLiteral("PSOAP."), page));
    left->addWidget(area(QStringLiteral("ne_nota_medica"), page), 1);
    layout->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    right->addWidget(caption("Label65", QStringLiteral("Indicaciones:"), page));
    right->addWidget(caption("LabelPlantilla3", QStringLiteral("Elegir indicaciones:"), page));
    auto* picker = new QHBoxLayout;
    picker->setSpacing(4);
    m_templates = new TemplatePicker(QStringLiteral("PopupMenuPl1"), TemplatePicker::Refill::OnPointerEntry, page);
    QFont pickerFont(QStringLiteral("Georgia"));
    pickerFont.setPointSize(12);
    m_templates->setFont(pickerFont);
    picker->addWidget(m_templates, 1);
    auto* manager = icon("CanvasImgPl2", Pictures::lista(), QString(), page);
    manager->setFixedSize(26, 25);
    connect(manager, &IconButton::pressed, this, [] { Plantillas::open(); });
    picker->addWidget(manager);
    right->addLayout(picker);
    right->addWidget(area(QStringLiteral("ne_nota_indicaciones"), page), 1);
    // With the left side added at stretch 3, this 1 splits the width three to one: of 800 pixels
    // to share, about 600 go to the note and 200 to the instructions, unless a minimum size forces
    // otherwise.
    layout->addLayout(right, 1);
    return page;
}

QWidget* NotasPage::buildExplorationPage()
{
    auto* page = new QWidget(this);
    auto* layout = column(page);
    m_explorationSections = new SegmentedControl(
        QStringLiteral("SegmentedControlNEEXP"),
        {QStringLiteral("General"), QStringLiteral("Sección I"), QStringLiteral("Sección II")}, 80, page);
    // Agrees with the stack, which shows the first page added to it. The control starts hidden, so
    // the general section is the one in view until other code shows the control or turns the page.
    m_explorationSections->select(0);
    m_explorationSections->hide();
    layout->addWidget(m_explorationSections, 0, Qt::AlignHCenter);
    m_pagePanelEspecialidadNE = new QStackedWidget(page);
    m_pagePanelEspecialidadNE->setObjectName(QStringLiteral("PagePanelEspecialidadNE"));
    // A braced list is evaluated from left to right, so the sections are built and added in the
    // order written, which gives them the stack indexes 0, 1 and 2. addWidget also moves each page
    // from `this` into the stack.
    for (QWidget* section : {buildGeneralExplorationPage(), buildOphthalmologyFirstPage(), buildOphthalmologySecondPage()})
        m_pagePanelEspecialidadNE->addWidget(section);
    layout->addWidget(m_pagePanelEspecialidadNE, 1);
    return page;
}

// Lays out the vital signs in one row, then the examination text, then the five diagnoses. The row
// of measures is driven by a table, so a new measure needs just a new entry there, with one or
// more fields.
QWidget* NotasPage::buildGeneralExplorationPage()
{
    auto* page = new QWidget(this);
    auto* layout = column(page);
    auto* vitals = new QGridLayout;
    const struct {
        const char* label;
        const char* caption;
        QList<const char*> fields;
    } measures[] = {
        {"Label13", "TA:", {"ne_ta1", "ne_ta2"}}, {"Label14", "FC:", {"ne_fc"}},      {"Label15", "FR:", {"ne_fr"}},
        {"Label16", "Temp:", {"ne_temp"}},        {"Label7", "Peso:", {"ne_peso"}},   {"Label8", "Talla:", {"ne_talla"}},
        {"Label9", "IMC:", {"ne_imc"}},           {"Label10", "Cintura:", {"ne_cintura"}},
        {"Label11", "Cadera:", {"ne_cadera"}},    {"Label12", "ICC:", {"ne_icc"}},
    };
    // Counts field columns, not measures, because blood pressure has two fields. "TA:" spans
    // columns 0 and 1 over ne_ta1 and ne_ta2, so "FC:" starts at column 2.
    int position = 0;
    for (const auto& measure : measures) {
        // The caption has to be placed before the inner loop moves `position` on, or it would
        // stand to the right of its own fields.
        vitals->addWidget(caption(measure.label, QString::fromUtf8(measure.caption), page), 0, position,
                          1, int(measure.fields.size()));
        for (const char* name : measure.fields)
            vitals->addWidget(narrowField(name, page, 56), 1, position++);
    }
    // After the eleven fields `position` is 11, an empty column. Giving it the stretch packs the
    // measures to the left instead of spreading them over the page.
    vitals->setColumnStretch(position, 1);
    layout->addLayout(vitals);
    layout->addWidget(area(QStringLiteral("ne_ef"), page), 1);

    auto* heading = new QHBoxLayout;
    auto* diagnosisValues = ValueLists::editButton(QStringLiteral("CanvasNEDX"), QStringLiteral("dx"), page);
    diagnosisValues->setFixedSize(29, 25);
    heading->addWidget(diagnosisValues);
    heading->addWidget(caption("Label23", QStringLiteral("Diagnósticos."), page), 1);
    layout->addLayout(heading);
    const char* const captions[] = {"I Diagnóstico:", "II Diagnóstico:", "III Diagnóstico:", "IV Diagnóstico:",
                                    "V Diagnóstico:"};
    // Numbers are derived from `i`: the first round gives Label18 and ne_dx1, the last Label22 and
    // ne_dx5. There is no room for a sixth round, as Label23 is the heading above and ne_dx6 is
    // the diagnosis of the paediatric page.
    for (int i = 0; i < 5; ++i) {
        // qPrintable points into a temporary that lives until the end of this statement. The name
        // has to be built inside the call; kept in a variable first, the pointer would dangle.
        layout->addWidget(caption(qPrintable(QStringLiteral("Label%1").arg(18 + i)), QString::fromUtf8(captions[i]), page));
        layout->addWidget(ValueLists::diagnosisPickList(QStringLiteral("ne_dx%1").arg(i + 1), page));
    }
    return page;
}

// Builds the first eye section: free text, a table of paired measurements, the pupil reflexes and
// the adnexa. The right eye (OD) stands to the left of the left eye (OI) throughout, as seen when
// facing the patient.
QWidget* NotasPage::buildOphthalmologyFirstPage()
{
    auto* page = new QWidget(this);
    auto* layout = column(page);
    layout->addWidget(caption("APNP4", QStringLiteral("Exploración oftalmológica."), page));
    layout->addWidget(area(QStringLiteral("ne_ofta_exp"), page), 1);
    auto* grid = new QGridLayout;
    const struct {
        const char* label;
        const char* caption;
        const char* rightLabel;
        const char* right;
        const char* leftLabel;
        const char* left;
    } pairs[] = {
        {"APNP16", "Av", "APNP17", "ne_ofta_av1", "APNP18", "ne_ofta_av2"},
        {"APNP21", "AVCC", "APNP19", "ne_ofta_avcc1", "APNP20", "ne_ofta_avcc2"},
        {"APNP31", "Refracción", "APNP32", "ne_ofta_refraccion1", "APNP33", "ne_ofta_refraccion2"},
    };
    // Runs on past the loop: the three pairs fill rows 0 to 2, and the pupil reflexes then use row
    // 3 in the same five columns, so they move down by themselves when a pair is added.
    int row = 0;
    for (const auto& pair : pairs) {
        grid->addWidget(caption(pair.label, QString::fromUtf8(pair.caption), page), row, 0);
        grid->addWidget(caption(pair.rightLabel, QStringLiteral("OD"), page), row, 1);
        grid->addWidget(field(QLatin1String(pair.right), page), row, 2);
        // The left eye's first caption carries a trailing blank, as it always has.
        grid->addWidget(caption(pair.leftLabel, row == 0 ? QStringLiteral("OI ") : QStringLiteral("OI"), page), row, 3);
        grid->addWidget(field(QLatin1String(pair.left), page), row, 4);
        ++row;
    }
    grid->addWidget(caption("APNP27", QStringLiteral("Reflejos pupilares."), page), row, 0);
    grid->addWidget(caption("APNP28", QStringLiteral("Fotomotor:"), page), row, 1);
    grid->addWidget(field(QStringLiteral("ne_ofta_fotomotor"), page), row, 2);
    grid->addWidget(caption("APNP51", QStringLiteral("Acomodación:"), page), row, 3);
    grid->addWidget(field(QStringLiteral("ne_ofta_acomodacion"), page), row, 4);
    layout->addLayout(grid);
    layout->addWidget(caption("APNP12", QStringLiteral("Anexos oculares."), page));
    auto* adnexa = new QGridLayout;
    adnexa->addWidget(caption("APNP59", QStringLiteral("OD"), page), 0, 0);
    adnexa->addWidget(caption("APNP60", QStringLiteral("OI"), page), 0, 1);
    adnexa->addWidget(area(QStringLiteral("ne_ofta_anexos"), page), 1, 0);
    adnexa->addWidget(area(QStringLiteral("ne_ofta_anexos1"), page), 1, 1);
    layout->addLayout(adnexa, 1);
    return page;
}

// Builds the second eye section as one grid, with a structure per row and an eye per column. Mind
// the names: here the ending 1 marks the left eye, as in ne_ofta_orbi1, while in the paired fields
// of the first section 1 is the right eye and 2 the left.
QWidget* NotasPage::buildOphthalmologySecondPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->addWidget(caption("APNP57", QStringLiteral("OD"), page), 0, 1);
    grid->addWidget(caption("APNP58", QStringLiteral("OI"), page), 0, 2);
    const struct {
        const char* label;
        const char* caption;
        const char* right;
        const char* left;
    } rows[] = {
        {"APNP54", "Reborde orbitario:", "ne_ofta_orbi", "ne_ofta_orbi1"},
        {"APNP52", "Reborde palpebral:", "ne_ofta_palpebral", "ne_ofta_palpebral1"},
        {"APNP53", "Película lagrimal:", "ne_ofta_pelicula", "ne_ofta_pelicula1"},
        {"APNP55", "Segmento anterior.", "ne_ofta_sa", "ne_ofta_sa1"},
        {"APNP29", "Segmento posterior.", "ne_ofta_sp", "ne_ofta_sp1"},
        {"APNP56", "Movimientos oculares.", "ne_ofta_mo", "ne_ofta_mo1"},
    };
    // Starts at 1 because row 0 holds the OD and OI headings.
    int row = 1;
    for (const auto& eyes : rows) {
        grid->addWidget(caption(eyes.label, QString::fromUtf8(eyes.caption), page), row, 0);
        grid->addWidget(area(QLatin1String(eyes.right), page), row, 1);
        grid->addWidget(area(QLatin1String(eyes.left), page), row, 2);
        // The stretch goes to the current row before `row` moves on, so the six text rows share
        // the height equally and the headings keep their natural height.
        grid->setRowStretch(row++, 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget* NotasPage::buildStudiesPage()
{
    auto* page = new QWidget(this);
    auto* layout = column(page);
    layout->addWidget(caption("Label24", QStringLiteral("Estudios de Laboratorio y Gabinete:"), page));
    layout->addWidget(area(QStringLiteral("ne_exa_lab"), page), 1);
    layout->addWidget(caption("Label82", QStringLiteral("Documentos adjuntos en PDF."), page));
    // The slots are given a function rather than a key, because the current note changes while the
    // page lives. Each call reads the panel's state at that moment; a key copied here would stay
    // the one from when the page was built.
    m_attachments = new AttachmentSlots(AttachmentFamily::Note, [this] { return m_panel.state().mCurrentNotaID; }, page);
    layout->addWidget(m_attachments);
    // The study sub-forms and the pregnancy check, shown for gynaecology.
    const struct {
        const char* button;
        const char* label;
        const char* caption;
    } launchers[] = {
        {"CanvasPlanificacion4", "LEstudiosgineco1", "Estudios de Mamografía, Papanicolaou, Colposcopía y USG:"},
        {"CanvasControlPrenatal", "LEstudiosgineco", "Control Prenatal"},
        {"CanvasControlEmbarzo", "LControlEmbarazo", "Control de Embarazo"},
    };
    // The button pointers are dropped after each round and nothing is connected here, so the names
    // in the table are what tells the launchers apart for other code. Rename them with care.
    for (const auto& launcher : launchers) {
        auto* row = new QHBoxLayout;
        row->addWidget(caption(launcher.label, QString::fromUtf8(launcher.caption), page));
        auto* button = icon(launcher.button, Pictures::lista(), QString(), page);
        button->setFixedSize(26, 25);
        row->addWidget(button);
        row->addStretch(1);
        layout->addLayout(row);
    }
    return page;
}

// Go by the captions here, not by the control names: nep_digestico takes the physical examination
// and nep_musculo_esqueletico the observations. The diagnosis is ne_dx6, a plain field apart from
// the five pick lists of the general section. The examination has stretch 2 against 1 and 1, about
// half of the height shared by the text areas.
QWidget* NotasPage::buildPaediatricConsultPage()
{
    auto* page = new QWidget(this);
    auto* layout = column(page);
    layout->addWidget(caption("LabelDireccion59", QStringLiteral("Motivo de la consulta:"), page));
    layout->addWidget(area(QStringLiteral("nep_motivo"), page), 1);
    layout->addWidget(caption("LabelDireccion60", QStringLiteral("Exploración fisica:"), page));
    layout->addWidget(area(QStringLiteral("nep_digestico"), page), 2);
    layout->addWidget(caption("LabelDireccion62", QStringLiteral("Diagnóstico:"), page));
    layout->addWidget(field(QStringLiteral("ne_dx6"), page));
    layout->addWidget(caption("LabelDireccion64", QStringLiteral("Observaciones:"), page));
    layout->addWidget(area(QStringLiteral("nep_musculo_esqueletico"), page), 1);
    return page;
}

// Builds the paediatric history: habits, six antecedents in two columns and observations, with the
// chart button at their right, then a row of measurements. Sets m_paediatricChart.
QWidget* NotasPage::buildPaediatricHistoryPage()
{
    auto* page = new QWidget(this);
    auto* layout = column(page);
    auto* top = new QHBoxLayout;
    auto* history = new QGridLayout;
    history->addWidget(caption("LabelDireccion68", QStringLiteral("Hábitos higiénico (Frecuenta de año, cambio de ropa, ase dental):"), page), 0, 0, 1, 2);
    history->addWidget(area(QStringLiteral("nep_habitoshigienicos"), page), 1, 0, 1, 2);
    const struct {
        const char* label;
        const char* caption;
        const char* field;
    } antecedents[] = {
        {"LabelDireccion69", "Hospitalización (Tiempo y motivo):", "nep_hospitalizacion"},
        {"LabelDireccion72", "Fracturas (Sitio, edad y forma de resolución):", "nep_fracturas"},
        {"LabelDireccion70", "Antecedentes quirúrgicos:", "nep_quirurgicos"},
        {"LabelDireccion71", "Exantemáticas:", "nep_exantematicas"},
        {"LabelDireccion74", "Alergias e intolerancias:", "nep_alergiaseintolerancias"},
        {"LabelDireccion86", "Antecedentes transfuncionales (Motivo):", "nep_transfucionales"},
    };
    int index = 0;
    for (const auto& antecedent : antecedents) {
        // Two antecedents share a pair of rows, the caption above its field, starting at row 2
        // below the habits. Index 3 gives row 2 + 2 * 1 = 4 and column 1, with its field in row 5.
        const int row = 2 + 2 * (index / 2);
        const int columnIndex = index % 2;
        history->addWidget(caption(antecedent.label, QString::fromUtf8(antecedent.caption), page), row, columnIndex);
        history->addWidget(field(QLatin1String(antecedent.field), page), row + 1, columnIndex);
        ++index;
    }
    // Row 8 is fixed by hand: the sixth antecedent ends in row 7. A seventh would land on row 8
    // too, so the observations would have to move down with it.
    history->addWidget(caption("LabelDireccion73", QStringLiteral("Observaciones:"), page), 8, 0, 1, 2);
    history->addWidget(area(QStringLiteral("nep_observaciones"), page), 9, 0, 1, 2);
    top->addLayout(history, 1);
    m_paediatricChart = icon("Canvas19", Pictures::g011(), QString(), page);
    m_paediatricChart->setFixedSize(80, 65);
    top->addWidget(m_paediatricChart, 0, Qt::AlignTop);
    layout->addLayout(top, 1);

    auto* vitals = new QGridLayout;
    const struct {
        const char* label;
        const char* caption;
        const char* field;
    } measures[] = {
        {"LabelDireccion75", "Peso:", "nep_peso"}, {"LabelDireccion76", "Talla:", "nep_talla"},
        {"LabelDireccion77", "Temp:", "nep_temperatura"}, {"LabelDireccion78", "F.C:", "nep_fc"},
        {"LabelDireccion83", "F.R:", "nep_fr"}, {"LabelDireccion79", "P.C:", "nep_pc"}, {"LabelDireccion80", "P.T:", "nep_pt"},
        {"LabelDireccion81", "P.A:", "nep_pa"}, {"LabelDireccion82", "T.A:", "nep_ta"},
    };
    int position = 0;
    // Each measure has a single field here, so `position` moves one column a round and ends at 9,
    // the empty column that takes the stretch.
    for (const auto& measure : measures) {
        vitals->addWidget(caption(measure.label, QString::fromUtf8(measure.caption), page), 0, position);
        vitals->addWidget(narrowField(measure.field, page, 70), 1, position++);
    }
    vitals->setColumnStretch(position, 1);
    layout->addLayout(vitals);
    return page;
}

QWidget* NotasPage::buildChartPage()
{
    auto* page = new QWidget(this);
    auto* layout = column(page);
    auto* controls = new QHBoxLayout;
    controls->addWidget(field(QStringLiteral("TextFieldFechaInicialEmb"), page));
    auto* generate = new QPushButton(QStringLiteral("Generar"), page);
    generate->setObjectName(QStringLiteral("PushButton23"));
    controls->addWidget(generate);
    controls->addStretch(1);
    layout->addLayout(controls);
    auto* chart = new QWidget(page);
    chart->setObjectName(QStringLiteral("CanvasNEChart1"));
    // The stretch leaves the chart area the height below the controls; a bare QWidget has no size
    // hint of its own and would otherwise have no claim to it.
    layout->addWidget(chart, 1);
    return page;
}

// Creates the fields that belong to no visible part of the page. They are in no layout, so the
// page as their parent is what owns them. m_noteId and m_templateKey are null until this has run.
void NotasPage::buildHiddenFields()
{
    m_noteId = HistoryControls::hiddenField(QStringLiteral("ne_id"), this);
    // Read-only stops typing but not setText, so the key can still be written from code.
    m_noteId->setReadOnly(true);
    // Not kept in a member, so other code has to find it by its name.
    HistoryControls::hiddenField(QStringLiteral("nep_semanas"), this);
    m_templateKey = HistoryControls::hiddenField(QStringLiteral("TextFieldPl2"), this);
}
