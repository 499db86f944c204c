// The imaging page's controls, made and named in one place.
#include "imaging/ImagenesPage.h"

#include "app/PictureFilePreview.h"
#include "app/Pictures.h"
#include "history/HistoryControls.h"
#include "imaging/ImagingReportRow.h"
#include "imaging/PictureCanvas.h"
#include "imaging/PictureSlots.h"
#include "dialogs/HelpPage.h"
#include "dialogs/RecordDatePicker.h"
#include "history/ValueLists.h"
#include "templates/Plantillas.h"
#include "widgets/EmptyListPicture.h"
#include "widgets/IconButton.h"
#include "widgets/PageControls.h"
#include "widgets/PickListCombo.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TemplatePicker.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using PageControls::caption;
using PageControls::icon;

// Fixes the width of the icon beside the template picker, which has to share its row with a picker
// of fixed width.
constexpr int ListIconWidth = 26;
// The top row has to fit in this: 104 for the date, 179 for the template picker and 26 for its
// icon make 309, which leaves 12 pixels for the gaps between them. Widening one of the three means
// widening the column too.
constexpr int LeftColumnWidth = 321;
constexpr QSize ThumbnailSize(60, 60);
constexpr QSize PreviewSize(481, 410);

QFont georgia(int pointSize)
{
    return QFont(QStringLiteral("Georgia"), pointSize);
}

// The font is set here, after the shared helper has made the area, so the imaging page's Georgia
// replaces whatever font the helper gave it. The caller still has to put the area in a layout.
QPlainTextEdit* textArea(const QString& objectName, int pointSize, QWidget* parent)
{
    QPlainTextEdit* area = HistoryControls::area(objectName, parent);
    area->setFont(georgia(pointSize));
    return area;
}

} // namespace

// Makes the icons as children of the page and uses the given layout just to place them, so any
// kind of layout will do. What an icon does is decided by its connection below, not by its place
// in the row.
void ImagenesPage::buildToolbar(QLayout* row)
{
    IconButton* newReport = icon("Canvas88", Pictures::doc_new(), "Nuevo", this);
    IconButton* save = icon("Canvas89", Pictures::like(), "Guardar", this);
    IconButton* remove = icon("Canvas90", Pictures::elimiar_b(), "Eliminar", this);
    IconButton* search = icon("Canvas91", Pictures::buscar_b(), "Buscar", this);
    IconButton* print = icon("Canvas92", Pictures::imprimir_b(), "Imprimir", this);
    IconButton* help = icon("Canvas87", Pictures::info(), "Ayuda", this);
    IconButton* capture = icon("Canvas112", Pictures::camara_b(), "Capturar Video", this);
    IconButton* load = icon("Canvas111", Pictures::layers(), "Cargar imágenes de temporales", this);
    // The order of this list is the order on the toolbar. An icon left out of it would still be a
    // child of the page, but no layout would place it.
    for (IconButton* button : {newReport, save, remove, search, print, help, capture, load})
        row->addWidget(button);
    connect(newReport, &IconButton::pressed, this, &ImagenesPage::Canvas88_MouseDown);
    connect(save, &IconButton::pressed, this, &ImagenesPage::Canvas89_MouseDown);
    // Printing first stores the report and then waits for its pictures; with an empty m_imgID the
    // handler returns at once.
    connect(print, &IconButton::pressed, this, &ImagenesPage::Canvas92_MouseDown);
    connect(remove, &IconButton::pressed, this, &ImagenesPage::ImagenesEliminar);
    connect(search, &IconButton::pressed, this, &ImagenesPage::Canvas91_MouseDown);
    // The page is the context object of this connection, so the connection ends with the page
    // although the lambda captures nothing.
    connect(help, &IconButton::pressed, this, [] { HelpPage::open(4); });
    connect(capture, &IconButton::pressed, this, &ImagenesPage::Canvas112_MouseDown);
    connect(load, &IconButton::pressed, this, &ImagenesPage::Canvas111_MouseDown);
}

// Builds the column from top to bottom and keeps in members the controls that the page's other
// methods read later. The returned widget is already a child of the page, but the caller has to
// place it.
QWidget* ImagenesPage::buildLeftColumn()
{
    auto* column = new QWidget(this);
    column->setFixedWidth(LeftColumnWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    // The date and the template picker side by side.
    auto* top = new QGridLayout;
    top->addWidget(caption(QStringLiteral("Label41"), QStringLiteral("Creación:"), column), 0, 0);
    m_datePicker = RecordDatePicker::imagenes(column);
    m_datePicker->editor()->setObjectName(QStringLiteral("n4"));
    m_datePicker->allowNoDate();
    // Both members point to the same widget, so the width, enabling and hiding set through the
    // host act on the picker itself.
    m_datePickerHost = m_datePicker;
    m_datePickerHost->setFixedWidth(104);
    m_datePickerHost->setEnabled(false);
    // An explicit hide lasts when the page is shown later, so the picker stays out of sight until
    // something shows it. Its caption is a separate widget and is not hidden with it.
    m_datePickerHost->hide();
    top->addWidget(m_datePickerHost, 1, 0);
    m_typedDate = HistoryControls::hiddenField(QStringLiteral("img_creacion"), column);
    // Holds the key of the report shown, as text. Printing does nothing while it is empty, and the
    // picture methods compare it with the key they started with, so that a picture arriving late
    // is not shown on another report.
    m_imgID = HistoryControls::hiddenField(QStringLiteral("img_ID"), column);
    m_typedDate->setFont(georgia(12));

    top->addWidget(caption(QStringLiteral("LabelPlantilla"), QStringLiteral("Elegir plantilla:"), column), 0, 1);
    m_templatePicker = new TemplatePicker(QStringLiteral("PopupMenuPl"), TemplatePicker::Refill::OnOpening, column);
    m_templatePicker->setFont(georgia(12));
    m_templatePicker->setFixedWidth(179);
    IconButton* templates = icon("CanvasImgPl", Pictures::lista(), "", column);
    templates->setFixedWidth(ListIconWidth);
    connect(templates, &IconButton::pressed, this, [] { Plantillas::open(); });
    auto* picker = new QHBoxLayout;
    picker->addWidget(m_templatePicker);
    picker->addWidget(templates);
    top->addLayout(picker, 1, 1);
    top->setColumnStretch(1, 1);
    layout->addLayout(top);
    m_templateKey = HistoryControls::hiddenField(QStringLiteral("TextFieldPl"), column);

    auto* listHeading = new QHBoxLayout;
    IconButton* showAll = icon("Canvas102", Pictures::lista_c(), "Mostrar todos", column);
    listHeading->addWidget(showAll);
    listHeading->addWidget(caption(QStringLiteral("Label79"), QStringLiteral("Lista de imágenes."), column));
    listHeading->addStretch(1);
    layout->addLayout(listHeading);
    connect(showAll, &IconButton::pressed, this, &ImagenesPage::Canvas102_MouseDown);

    // Rows are looked up by a tag holding the report's key as a number, which is how printing
    // selects the report again after a store has refilled the list.
    m_list = new RecordList(QStringLiteral("ListboxImagenes"), 4, column);
    m_list->setFont(georgia(12));
    m_list->setCursor(Qt::PointingHandCursor);
    // The list is the one item of the column with a stretch factor, so it takes the height that
    // the headings and the diagnosis boxes leave over.
    layout->addWidget(m_list, 1);
    // An empty list shows its picture over itself; the picture lets the pointer through.
    // The window-wide empty-state picture holds its card in the lower middle: the list shows the card.
    const QRect card(400, 372, 498, 306);
    // The cut covers 400 to 897 across and 372 to 677 down in the source picture, so these numbers
    // hold just for that picture's present size. The list is the parent, which puts the picture
    // over the list and ties its lifetime to it.
    m_emptyList = new EmptyListPicture(QStringLiteral("ListboxImagenesVacia"), Pictures::BGEXIST2().copy(card), m_list);
    m_emptyList->hide();

    auto* diagnosesHeading = new QHBoxLayout;
    diagnosesHeading->addWidget(caption(QStringLiteral("LabelImagenes2"), QStringLiteral("Diagnósticos:"), column));
    diagnosesHeading->addStretch(1);
    diagnosesHeading->addWidget(ValueLists::editButton(QStringLiteral("CanvasImgPl4"), QStringLiteral("dx_img"), column));
    layout->addLayout(diagnosesHeading);
    // The number of boxes follows the size of the member array. Object names count from one, so
    // box 0 is ComboBoximg_dx1, and diagnoses() returns the texts in this same order.
    for (int box = 0; box < int(m_diagnosisBoxes.size()); ++box) {
        m_diagnosisBoxes[box] = new PickListCombo(
            QStringLiteral("ComboBoximg_dx%1").arg(box + 1),
            QStringLiteral("SELECT nombre FROM menu_valores WHERE categoria='dx_img' GROUP BY nombre"),
            QStringLiteral("nombre"), column);
        // Without a completer, typing is not filled up with a value from the list. The text
        // matters because diagnoses() reads what the box shows, not which entry was chosen.
        m_diagnosisBoxes[box]->setCompleter(nullptr);
        layout->addWidget(m_diagnosisBoxes[box]);
    }
    m_total = caption(QStringLiteral("TotalImagenes"), QStringLiteral("Untitled"), column);
    layout->addWidget(m_total);
    return column;
}

// Builds the selectors and the stacked pages they switch between. The pages are added in the order
// report, slots, zoom with comments, capture, ultrasound, and that order gives them the indexes 0
// to 4.
QWidget* ImagenesPage::buildReportPages()
{
    auto* right = new QWidget(this);
    auto* layout = new QVBoxLayout(right);
    layout->setContentsMargins(0, 0, 0, 0);
    // Two selectors at one place, of which the second is the one shown; both switch together.
    // The shown one is made first, so that it is the one found by its name.
    auto* selectors = new QGridLayout;
    // The number is the place in m_selector, not the order of making: member 1 is made first and
    // is visible, member 0 is made second and hidden.
    for (int member : {1, 0}) {
        auto* selector = new SegmentedControl(QStringLiteral("SegmentedControlImagenes"),
                                              {QStringLiteral("Reporte"), QStringLiteral("Imágenes"), QStringLiteral("Captura"),
                                               QStringLiteral("Ultrasonido"), QStringLiteral("Comentarios")},
                                              right);
        // The first segment is chosen before the click handler is connected, so this cannot set
        // the handler off while m_subPages has not been made yet.
        selector->select(0);
        selector->setVisible(member == 1);
        selectors->addWidget(selector, 0, 0);
        connect(selector, &SegmentedControl::segmentClicked, this, &ImagenesPage::SegmentedControlImagenes_Action);
        m_selector[member] = selector;
    }
    layout->addLayout(selectors);

    // Page indexes differ from segment numbers: "Captura" is segment 2 but page 3, "Ultrasonido"
    // is segment 3 but page 4, and "Comentarios" is segment 4 but page 2. Moving a page or a
    // segment changes how the two have to be matched.
    m_subPages = new QStackedWidget(right);
    m_subPages->setObjectName(QStringLiteral("PagePanelImagenes"));
    layout->addWidget(m_subPages, 1);

    auto* report = new QWidget(m_subPages);
    auto* reportLayout = new QGridLayout(report);
    reportLayout->addWidget(caption(QStringLiteral("LabelImagenesTitulo"), QStringLiteral("Título del documento:"), report), 0, 0);
    reportLayout->addWidget(caption(QStringLiteral("LabelImagenesTitulo2"), QStringLiteral("Impresión"), report), 0, 1);
    m_title = HistoryControls::field(QStringLiteral("img_titulo"), report);
    m_title->setFont(georgia(12));
    m_title->setFixedWidth(266);
    reportLayout->addWidget(m_title, 1, 0);
    // chosenLayout() returns the bare index of the chosen segment, so the order of these labels
    // carries meaning: "Personalizada" is 0 and "R-F 8" is 5. Inserting a label in the middle
    // renumbers those after it.
    m_layoutSelector = new SegmentedControl(
        QStringLiteral("SegmentedControlFotos"),
        {QStringLiteral("Personalizada"), QStringLiteral("R"), QStringLiteral("F"), QStringLiteral("R-F 2"),
         QStringLiteral("R-F 4"), QStringLiteral("R-F 8"), QStringLiteral("R-F 10")},
        report);
    m_layoutSelector->select(0);
    reportLayout->addWidget(m_layoutSelector, 1, 1);
    reportLayout->addWidget(
        caption(QStringLiteral("LabelImagenes"), QStringLiteral("Descripción del reporte con imágenes."), report), 2, 0, 1, 2);
    m_content = textArea(QStringLiteral("img_contenido"), 14, report);
    reportLayout->addWidget(m_content, 3, 0, 1, 2);
    // The description gets the spare height; the captions, title and layout selector above it keep
    // their own.
    reportLayout->setRowStretch(3, 1);
    reportLayout->setColumnStretch(1, 1);
    m_subPages->addWidget(report);

    m_slots = new PictureSlots(m_subPages);
    m_subPages->addWidget(m_slots);

    auto* zoom = new QWidget(m_subPages);
    auto* zoomLayout = new QGridLayout(zoom);
    m_zoom = new PictureCanvas(QStringLiteral("img_zoom"), QSize(848, 512), zoom);
    m_zoom->setCursor(Qt::ArrowCursor);
    zoomLayout->addWidget(m_zoom, 0, 0, 1, 2);
    zoomLayout->addWidget(caption(QStringLiteral("Label81"), QStringLiteral("Comentarios:"), zoom), 1, 0);
    // The comment fields lie on top of one another in one grid cell, and the one of m_chosenSlot
    // is visible, so that member must have its value before this runs. The name fields are hidden
    // children of the page. Slot 0 gets img_doc_com1 and img_doc_name1, and both arrays are
    // exchanged when two pictures change places.
    for (int slot = 0; slot < SlotCount; ++slot) {
        m_comments[slot] = HistoryControls::field(QStringLiteral("img_doc_com%1").arg(slot + 1), zoom);
        m_comments[slot]->setFont(georgia(12));
        m_comments[slot]->setVisible(slot == m_chosenSlot);
        zoomLayout->addWidget(m_comments[slot], 1, 1);
        m_names[slot] = HistoryControls::hiddenField(QStringLiteral("img_doc_name%1").arg(slot + 1), this);
    }
    // The picture and the comment stay at the top, however tall the page is.
    zoomLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    zoomLayout->setColumnStretch(1, 1);
    m_subPages->addWidget(zoom);

    // Has to come after m_subPages is made, since the capture page takes it as its parent, and
    // before the ultrasound page, so that it gets index 3.
    m_subPages->addWidget(buildCaptureSubPage());

    auto* ultrasound = new QWidget(m_subPages);
    auto* ultrasoundLayout = new QVBoxLayout(ultrasound);
    m_dxClinico = textArea(QStringLiteral("img_dxclinico"), 12, ultrasound);
    m_dxUsg = textArea(QStringLiteral("img_dxusg"), 12, ultrasound);
    m_sonografica = textArea(QStringLiteral("img_sonografica"), 12, ultrasound);
    ultrasoundLayout->addWidget(caption(QStringLiteral("APNP22"), QStringLiteral("Diagnóstico clínico:"), ultrasound));
    // The stretch factors 83, 83 and 216 add up to 382 and divide the height among the three
    // areas: 764 pixels would give 166, 166 and 432. The captions have no factor and do not grow.
    ultrasoundLayout->addWidget(m_dxClinico, 83);
    ultrasoundLayout->addWidget(
        caption(QStringLiteral("APNP23"), QStringLiteral("Diagnóstico ultrasonográfico:"), ultrasound));
    ultrasoundLayout->addWidget(m_dxUsg, 83);
    ultrasoundLayout->addWidget(caption(QStringLiteral("APNP24"), QStringLiteral("Descripción sonográfica:"), ultrasound));
    ultrasoundLayout->addWidget(m_sonografica, 216);
    m_subPages->addWidget(ultrasound);
    // Matches the first segment, which both selectors were given above.
    m_subPages->setCurrentIndex(0);
    return right;
}

// Choosing an entry of the hidden capture list calls ListboxCaptura_Change, and a decoded picture
// reaches showCapturePreview by signal. Pressing a thumbnail, or dropping on it, calls
// placeCapture for its slot.
QWidget* ImagenesPage::buildCaptureSubPage()
{
    auto* capture = new QWidget(m_subPages);
    auto* layout = new QVBoxLayout(capture);
    // One row of thumbnails across the page, and the preview under it, right of the middle.
    auto* thumbnails = new QHBoxLayout;
    // Stretches go between thumbnails and not before the first or after the last, so the row
    // reaches from one edge of the page to the other with equal gaps.
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (slot > 0)
            thumbnails->addStretch(1);
        m_thumbnails[slot] = new PictureCanvas(QStringLiteral("img_p%1").arg(slot + 1), ThumbnailSize, capture);
        m_thumbnails[slot]->acceptPictureDrops();
        thumbnails->addWidget(m_thumbnails[slot]);
        connect(m_thumbnails[slot], &PictureCanvas::pressed, this, [this, slot] { placeCapture(slot); });
        // The lambda passes on just the slot, so a drop takes the same path as a press. The slot
        // is captured by value because the loop variable is gone by the time the signal comes.
        connect(m_thumbnails[slot], &PictureCanvas::pictureDropped, this, [this, slot] { placeCapture(slot); });
    }
    layout->addLayout(thumbnails);
    layout->addSpacing(28);
    m_preview = new PictureCanvas(QStringLiteral("CanvasPreview"), PreviewSize, capture);
    auto* preview = new QHBoxLayout;
    // The space beside the preview is divided three to one: of 400 spare pixels, 300 go to its
    // left and 100 to its right.
    preview->addStretch(3);
    preview->addWidget(m_preview);
    preview->addStretch(1);
    layout->addLayout(preview);
    layout->addStretch(1);
    connect(m_preview, &PictureCanvas::pressed, this, &ImagenesPage::CanvasPreview_MouseDown);

    // The capture list and its name label belong to the page and are never shown.
    m_captures = new QListWidget(this);
    m_captures->setObjectName(QStringLiteral("ListboxCaptura"));
    // Hiding the list does not silence it: a selection made by code still emits the signal
    // connected below.
    m_captures->hide();
    connect(m_captures, &QListWidget::itemSelectionChanged, this, &ImagenesPage::ListboxCaptura_Change);
    m_previewName = new QLabel(this);
    m_previewName->setObjectName(QStringLiteral("PreviewNombre"));
    m_previewName->setFont(QFont(QStringLiteral("Times New Roman"), 13));
    m_previewName->hide();
    m_capturePreview = new PictureFilePreview(this);
    connect(m_capturePreview, &PictureFilePreview::decoded, this, &ImagenesPage::showCapturePreview);
    return capture;
}
