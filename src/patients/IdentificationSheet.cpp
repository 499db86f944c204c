/*
 * Builds the two pages of patient fields and stacks them, leaving their contents to the patient
 * page. Small helpers create each control with its object name and font but no parent; placing a
 * control in a page's grid then makes that page its owner. The constructor creates the controls
 * first, since the public pointers are const, and afterwards arranges them in caption and field
 * pairs. The order in which the pages are added fixes their indexes.
 */
#include "patients/IdentificationSheet.h"

#include "app/Idioma.h"
#include "app/Pictures.h"
#include "platform/Clock.h"
#include "widgets/DateTyping.h"
#include "widgets/FoldedCompleter.h"
#include "widgets/IconButton.h"
#include "widgets/PageControls.h"
#include "widgets/PickListCombo.h"
#include "widgets/SegmentedControl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int FieldPixelSize = 13;

QFont fieldFont(const QString& family)
{
    QFont font(family);
    font.setPixelSize(FieldPixelSize);
    return font;
}

// The edit has no parent until a grid takes it in, so a field created here but never placed would
// be owned by nobody.
QLineEdit* field(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setFont(fieldFont(QStringLiteral("Avenir Next")));
    return edit;
}

QLabel* caption(const char* name, const QString& text)
{
    return PageControls::caption(QLatin1String(name), text, nullptr);
}

// The upper limit is passed as a function, not a fixed date, so "today" can be asked for after
// construction. The patient page looks up the DateTyping as a child of this control and uses it
// without a null check, so it has to be installed here. That page also uses its noDate value to
// show an unknown birth date.
QDateEdit* birthDateControl()
{
    auto* control = new QDateEdit;
    control->setObjectName(QStringLiteral("DateControl1"));
    control->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Nobody was born before 1900 or after today.
    // A patient's birth date may be unknown, or typed wrong: neither shows as a date.
    DateTyping::install(control, QDate(1900, 1, 1), [] { return platform::clock().today(); })->allowNoDate();
    control->setCalendarPopup(true);
    control->setFont(fieldFont(QStringLiteral("Avenir Next")));
    control->setCursor(Qt::PointingHandCursor);
    return control;
}

QComboBox* bloodGroups()
{
    auto* groups = new QComboBox;
    groups->setObjectName(QStringLiteral("hc_grupo2"));
    groups->setEditable(true);
    // Text typed by the user stays in the edit line and is not added to the list. As the box is
    // editable, the patient page can also show a stored group that is not among the choices.
    groups->setInsertPolicy(QComboBox::NoInsert);
    groups->setFont(fieldFont(QStringLiteral("Georgia")));
    // Filling an empty combo box makes its first item current, so the box starts out showing
    // "Desconoce" until other text is set.
    groups->addItems({QStringLiteral("Desconoce"), QStringLiteral("O-"), QStringLiteral("O+"), QStringLiteral("A-"),
                      QStringLiteral("A+"), QStringLiteral("B-"), QStringLiteral("B+"), QStringLiteral("AB-"),
                      QStringLiteral("AB+")});
    FoldedCompleter::install(groups);
    return groups;
}

// A grid of caption and field pairs, three pairs to a row.
QGridLayout* pairGrid(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // Columns 1, 3 and 5 hold the fields and share the spare width equally; the captions in 0, 2
    // and 4 get no stretch.
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);
    return grid;
}

} // namespace

// The const pointers can only be set in this initializer list, before either page exists. The
// referral query groups by nombre, so a name stored several times is offered once.
IdentificationSheet::IdentificationSheet(QWidget* parent)
    : QStackedWidget(parent)
    , papellidos(field("papellidos"))
    , pnombres(field("pnombres"))
    , DateControl1(birthDateControl())
    , pedad(field("pedad"))
    , SegmentedControlSexo(new SegmentedControl(QStringLiteral("SegmentedControlSexo"),
                                                {QStringLiteral("Femenino"), QStringLiteral("Masculino")}))
    , ptelefono(field("ptelefono"))
    , pcelular(field("pcelular"))
    , pcorreo(field("pcorreo"))
    , presponsable(field("presponsable"))
    , pdireccion(field("pdireccion"))
    , preferencia(new PickListCombo(QStringLiteral("preferencia"),
                                    QStringLiteral("SELECT nombre FROM menu_valores WHERE categoria='referencia' "
                                                   "GROUP BY nombre"),
                                    QStringLiteral("nombre")))
    , CanvasReferencia(new IconButton(QStringLiteral("CanvasReferencia"), Pictures::lista(), QString()))
    , pid(field("pid"))
    , hcp_papa(field("hcp_papa"))
    , hcp_papaedad(field("hcp_papaedad"))
    , hcp_papaprofesion(field("hcp_papaprofesion"))
    , hcp_mama(field("hcp_mama"))
    , hcp_mamaedad(field("hcp_mamaedad"))
    , hcp_mamaocupacion(field("hcp_mamaocupacion"))
    , hc_grupo2(bloodGroups())
{
    setObjectName(QStringLiteral("PagePanelFicha"));
    pedad->setAlignment(Qt::AlignCenter);
    // This combo is not made by the field helper, so it gets the matching font here.
    preferencia->setFont(fieldFont(QStringLiteral("Avenir Next")));
    CanvasReferencia->setFixedSize(26, 25);

    auto* ficha = new QWidget(this);
    ficha->setObjectName(QStringLiteral("Ficha"));
    QGridLayout* grid = pairGrid(ficha);
    auto* referral = new QHBoxLayout;
    referral->setSpacing(2);
    // The combo and its button share one grid cell. The stretch of 1 gives the combo the spare
    // width while the button keeps its fixed size.
    referral->addWidget(preferencia, 1);
    referral->addWidget(CanvasReferencia);

    // Pair n of a row, counted from 0, takes columns 2n and 2n + 1: the birth date is pair 2 of
    // row 0, so its caption is in column 4 and its field in column 5.
    grid->addWidget(caption("LabelApellidos", Idioma::Apellidos()), 0, 0);
    grid->addWidget(papellidos, 0, 1);
    grid->addWidget(caption("LabelNombres", QStringLiteral("*Nombre(s):")), 0, 2);
    grid->addWidget(pnombres, 0, 3);
    grid->addWidget(caption("LabelNacimiento", QStringLiteral("F. Nacimiento:")), 0, 4);
    grid->addWidget(DateControl1, 0, 5);
    grid->addWidget(caption("LabelNacimiento1", QStringLiteral("Edad:")), 1, 0);
    grid->addWidget(pedad, 1, 1);
    grid->addWidget(caption("LabelGenero", QStringLiteral("Sexo:")), 1, 2);
    grid->addWidget(SegmentedControlSexo, 1, 3);
    grid->addWidget(caption("LabelIdentificacion", QStringLiteral("Identificación:")), 1, 4);
    grid->addWidget(pid, 1, 5);
    grid->addWidget(caption("LabelTelefono", QStringLiteral("Teléfono:")), 2, 0);
    grid->addWidget(ptelefono, 2, 1);
    grid->addWidget(caption("LabelCelular", QStringLiteral("Celular:")), 2, 2);
    grid->addWidget(pcelular, 2, 3);
    grid->addWidget(caption("LabelCorreo", QStringLiteral("Correo electrónico:")), 2, 4);
    grid->addWidget(pcorreo, 2, 5);
    grid->addWidget(caption("LabelResponsable", QStringLiteral("Responsable:")), 3, 0);
    grid->addWidget(presponsable, 3, 1);
    grid->addWidget(caption("LabelDireccion", QStringLiteral("Dirección:")), 3, 2);
    grid->addWidget(pdireccion, 3, 3);
    grid->addWidget(caption("LabelReferencia", QStringLiteral("Referencia:")), 3, 4);
    grid->addLayout(referral, 3, 5);
    // The empty row below the last fields absorbs the spare height, which keeps rows 0 to 3
    // together at the top.
    grid->setRowStretch(4, 1);
    // The first page added gets index 0, as Page::Ficha expects, and becomes the one shown.
    addWidget(ficha);

    auto* otros = new QWidget(this);
    otros->setObjectName(QStringLiteral("Otros"));
    QGridLayout* parents = pairGrid(otros);
    // The caption names on this page do not tell what they label: LabelApellidos5 is the father's
    // age and LabelApellidos8 the mother's. Check the text and the neighbouring field before
    // relying on one.
    parents->addWidget(caption("LabelApellidos1", QStringLiteral("Nombre papa:")), 0, 0);
    parents->addWidget(hcp_papa, 0, 1);
    parents->addWidget(caption("LabelApellidos5", QStringLiteral("Edad:")), 0, 2);
    parents->addWidget(hcp_papaedad, 0, 3);
    parents->addWidget(caption("LabelApellidos6", QStringLiteral("Profesión:")), 0, 4);
    parents->addWidget(hcp_papaprofesion, 0, 5);
    parents->addWidget(caption("LabelApellidos7", QStringLiteral("Nombre mama:")), 1, 0);
    parents->addWidget(hcp_mama, 1, 1);
    parents->addWidget(caption("LabelApellidos8", QStringLiteral("Edad:")), 1, 2);
    parents->addWidget(hcp_mamaedad, 1, 3);
    parents->addWidget(caption("LabelApellidos9", QStringLiteral("Ocupación:")), 1, 4);
    parents->addWidget(hcp_mamaocupacion, 1, 5);
    parents->addWidget(caption("GrupoSanguineo1", QStringLiteral("Grupo Sanguíneo:")), 2, 0);
    parents->addWidget(hc_grupo2, 2, 1);
    parents->setRowStretch(3, 1);
    // Added second, so its index is 1, the value of Page::Otros; a page inserted earlier would
    // shift it.
    addWidget(otros);
}
