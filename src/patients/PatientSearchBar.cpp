/*
 * Lays out the search row and turns the field's three change signals into one searchChanged per
 * real change. Each signal leads to reportChange, which compares a snapshot of the field with the
 * last one reported and stays silent when they are equal. The pop-ups are public and have no
 * connection here, so their changes do not pass through searchChanged.
 */
#include "patients/PatientSearchBar.h"

#include "widgets/CaptionFont.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// The order must stay that of PatientListStatements::Criterion, whose values are the positions in
// this pop-up: "Edad" is row 6, as is Edad there. A new entry belongs at the same place in both.
const char* const Criteria[] = {
    "Apellidos",
    "Celular",
    "Correo electrónico",
    "Diagnósticos Historia Clínica",
    "Diagnósticos Notas Evolución",
    "Dirección",
    "Edad",
    "Identificación",
    "Nombre",
    "Referencia",
    "Responsable",
    "Sexo",
    "Teléfono",
    "Fecha de Nacimiento",
    "Fecha de creación del paciente",
    "Fecha de creación de una Notas Evolución",
    "Grupo sanguíneo",
    "D.O.C. ( Detección Oportuna de Cáncer)",
    "Corazón Rojo",
    "Corazón Naranja",
    "Corazón Verde",
    "Corazón Azul",
};

// The first row is the pop-up's title, entry 0 of PatientListStatements::filter, which lists
// nothing; rows 1 to 10 are the filters, so their order is fixed too.
const char* const Filters[] = {
    "Filtros de búsqueda",
    "Primer Trimestre de embarazo",
    "Segundo Trimestre de embarazo",
    "Tercer Trimestre  de embarazo",
    "Embarazo concluido",
    "Pacientes en Infertilidad",
    "Pacientes con Menopausia",
    "Pacientes Destacados",
    "Papanicolau no realizado y/o anterior a 1 año",
    "Colposcopía no realizado y/o anterior a 1 año",
    "Recordar Papanicolau y Colposcopía (rango 6 meses)",
};

QComboBox* popUp(const char* name, const auto& entries)
{
    auto* menu = new QComboBox;
    menu->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Avenir Next"));
    font.setPixelSize(12);
    menu->setFont(font);
    // The captions hold accented letters, so they are decoded as UTF-8.
    for (const char* entry : entries)
        menu->addItem(QString::fromUtf8(entry));
    menu->setCurrentIndex(0);
    return menu;
}

} // namespace

PatientSearchBar::PatientSearchBar(QWidget* parent)
    : QWidget(parent)
    , pfiltro1(popUp("pfiltro1", Criteria))
    , SearchControl1(new QLineEdit)
    , pfiltro3(popUp("pfiltro3", Filters))
{
    setObjectName(QStringLiteral("GroupBox2"));
    SearchControl1->setObjectName(QStringLiteral("SearchControl1"));
    SearchControl1->setClearButtonEnabled(true);
    // Starts hidden; the owner shows it where the fixed filters apply.
    pfiltro3->hide();

    auto* caption = new QLabel(QStringLiteral("Búsqueda avanzada:"));
    caption->setObjectName(QStringLiteral("LabelDireccion1"));
    CaptionFont::apply(caption);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(pfiltro1);
    layout->addWidget(SearchControl1, 1);
    layout->addWidget(pfiltro3);

    m_reported = fieldState();
    connect(SearchControl1, &QLineEdit::textChanged, this, &PatientSearchBar::reportChange);
    connect(SearchControl1, &QLineEdit::cursorPositionChanged, this, &PatientSearchBar::reportChange);
    connect(SearchControl1, &QLineEdit::selectionChanged, this, &PatientSearchBar::reportChange);
}

void PatientSearchBar::clearSearchText()
{
    // Blocking silences the field towards every listener, not just this bar, until the function
    // returns.
    const QSignalBlocker quiet(SearchControl1);
    SearchControl1->clear();
    // The blocked signals never reached reportChange, so the snapshot is renewed by hand.
    // Otherwise it would still hold the old text, and typing that same text again in one paste
    // could go unreported.
    m_reported = fieldState();
}

PatientSearchBar::FieldState PatientSearchBar::fieldState() const
{
    return {SearchControl1->text(), SearchControl1->cursorPosition(), SearchControl1->selectionStart(),
            SearchControl1->selectedText().size()};
}

// A typed character changes the text and moves the insertion point: search once for both.
void PatientSearchBar::reportChange()
{
    // Typing "a" into the empty field gives text "a" and cursor 1. The first signal records and
    // reports that state; the next one finds it unchanged and ends here.
    const FieldState now = fieldState();
    if (now == m_reported)
        return;
    // Stored before emitting, so a slot that itself changes the field is compared with the current
    // state.
    m_reported = now;
    emit searchChanged();
}
