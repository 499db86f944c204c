// The form of the print layout settings window: three tabs whose controls keep the positions of
// the window's design, the buttons below them and the hidden holders of the columns no control
// shows.
#include "settings/ConfigurarImpresion.h"

#include "history/AttachmentSlots.h"
#include "settings/PrintColumns.h"
#include "settings/StoredTextArea.h"
#include "settings/TagLabel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <limits>

namespace {

// In window coordinates the panel ends at x 939 and y 550: 20 short of the window's width, level
// with the right edge of "Salir" (854 + 85), and 6 above the buttons.
constexpr QRect TabPanel(25, 20, 914, 530);
constexpr int ButtonTop = 556;
// The buttons end at 556 + 28 = 584, inside the window's height of 590.
constexpr int ButtonHeight = 28;

// The columns of position fields under the heads "Left", "Top", "Width" and "Font".
constexpr int LeftColumn = 326;
constexpr int TopColumn = 406;
constexpr int WidthColumn = 486;
constexpr int FontColumn = 557;
constexpr int RowCaptionLeft = 55;
constexpr int HeadTop = 80;
constexpr QSize FieldSize(40, 22);
constexpr int LabelHeight = 20;

// Puts controls on `surface` by their window coordinates; `origin` is the surface's corner there.
class Placer {
public:
    // Controls made through a Placer become children of `surface`, so `origin` has to be that same
    // widget's corner in window coordinates; a mismatched pair shifts every control by the
    // difference.
    Placer(QWidget* surface, QPoint origin)
        : m_surface(surface)
        , m_origin(origin)
    {
    }

    QWidget* surface() const { return m_surface; }

    template <typename Control> Control* place(Control* control, int left, int top, int width, int height) const
    {
        // Qt places a child relative to its parent, hence the subtraction. With the origin (68,
        // 337) of the photo group box, a field designed at (143, 384) lands at (75, 47) inside the
        // box.
        control->setGeometry(QRect(QPoint(left, top) - m_origin, QSize(width, height)));
        return control;
    }

    // A null `name` is allowed and leaves the object name empty, for captions that nothing looks
    // up.
    QLabel* label(const char* name, const QString& caption, int left, int top, int width, int height = LabelHeight) const
    {
        auto* label = new QLabel(caption, m_surface);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return place(label, left, top, width, height);
    }

    // Takes any text of any length, as typed: the window checks nothing.
    QLineEdit* field(const QString& name, int left, int top) const
    {
        auto* field = new QLineEdit(m_surface);
        // The name has to be the column's own: findHolders and chainFocus find the field by it.
        field->setObjectName(name);
        // QLineEdit cuts text at 32767 characters by default, also text set from code, so a longer
        // stored value would come back shortened on the next save.
        field->setMaxLength(std::numeric_limits<int>::max());
        return place(field, left, top, FieldSize.width(), FieldSize.height());
    }

    StoredTextArea* area(const char* name, int left, int top, int width, int height) const
    {
        return place(new StoredTextArea(QLatin1String(name), m_surface), left, top, width, height);
    }

private:
    QWidget* m_surface;
    QPoint m_origin;
};

// One printed item: its caption and the fields that place it, named after `stem`.
struct ItemRow {
    const char* labelName; // null where the row's caption has no name of its own
    const char* caption;
    int labelTop;
    // The column names are built from it: "receta_tx" gives receta_tx_left, receta_tx_top,
    // receta_tx_width and receta_tx_font, so it must match the `config` columns exactly.
    const char* stem;
    int fieldsTop;
    // False makes no field at all, so a column of that name would find no holder in findHolders.
    bool hasLeft;
    bool hasWidth;
    int fontTop = 0; // 0: with the other fields
};

// Passing `{}` for `names` fills the array with null pointers, which leaves the five heads without
// object names.
void addHeadRow(const Placer& placer, const std::array<const char*, 5>& names)
{
    placer.label(names[0], QStringLiteral("Margen"), RowCaptionLeft, HeadTop, 243);
    placer.label(names[1], QStringLiteral("Left"), LeftColumn, HeadTop, 40);
    placer.label(names[2], QStringLiteral("Top"), TopColumn, HeadTop, 40);
    placer.label(names[3], QStringLiteral("Width"), WidthColumn, HeadTop, 40);
    placer.label(names[4], QStringLiteral("Font"), FontColumn, HeadTop, 40);
}

// Each row gets a top and a font field, the other two only on request: img_documento has all four,
// receta_medico just top and font.
template <std::size_t N> void addItemRows(const Placer& placer, const ItemRow (&rows)[N])
{
    for (const ItemRow& row : rows) {
        // Item captions are decoded from UTF-8 because they hold accented letters, as in "Próxima
        // cita:"; Latin-1 decoding would garble them.
        placer.label(row.labelName, QString::fromUtf8(row.caption), RowCaptionLeft, row.labelTop, 200);
        const QString stem = QLatin1String(row.stem);
        if (row.hasLeft)
            placer.field(stem + QStringLiteral("_left"), LeftColumn, row.fieldsTop);
        placer.field(stem + QStringLiteral("_top"), TopColumn, row.fieldsTop);
        if (row.hasWidth)
            placer.field(stem + QStringLiteral("_width"), WidthColumn, row.fieldsTop);
        // receta_tx sets fontTop to 342 while its other fields stand at 340, so its font field
        // sits 2 pixels lower. As 0 means "not set", a font field cannot be asked for at window
        // height 0.
        placer.field(stem + QStringLiteral("_font"), FontColumn, row.fontTop ? row.fontTop : row.fieldsTop);
    }
}

struct TagWord {
    const char* labelName;
    const char* caption;
    int left;
    int top;
    int width;
    // Decides whether the word's label is handed the palette's text area or a null pointer.
    bool focusesArea = false;
};

// `area` may be null when no word in the palette sets focusesArea; the labels then get null either
// way.
template <std::size_t N>
void addTagPalette(const Placer& placer, const TagWord (&words)[N], QPlainTextEdit* area)
{
    for (const TagWord& word : words) {
        // Names and captions pass through QLatin1String, so a tag word with letters outside ASCII
        // would need the UTF-8 decoding that the item captions use.
        auto* label = new TagLabel(QLatin1String(word.labelName), QLatin1String(word.caption),
            word.focusesArea ? area : nullptr, placer.surface());
        placer.place(label, word.left, word.top, word.width, LabelHeight);
    }
}

// The search goes down through all descendants, so it reaches controls inside the tab pages and
// the photo group box as long as they already belong to `window`. It returns one match, so names
// must be unique among controls of a type. A name without a control stops a debug build here, with
// the name in the message.
template <typename Control> Control* namedChild(QWidget* window, const char* name)
{
    auto* control = window->findChild<Control*>(QLatin1String(name));
    Q_ASSERT_X(control, "ConfigurarImpresion", name);
    return control;
}

// Gives the keyboard focus this path through the named controls.
void chainFocus(QWidget* window, std::initializer_list<const char*> names)
{
    // Null only for the first name, which has no predecessor to be linked to. The pairs must be
    // linked in path order, because each setTabOrder call moves the second control to just after
    // the first; linking b to c before a to b would break the chain.
    QWidget* previous = nullptr;
    for (const char* name : names) {
        auto* control = namedChild<QWidget>(window, name);
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

} // namespace

// The order of steps is fixed. The pages join the tab widget before their tabs are built, because
// chainFocus searches from the window and would not find controls on a page still outside it.
// findHolders goes last, since it needs the controls of every builder.
void ConfigurarImpresion::buildForm()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabPanel1"));
    tabs->setGeometry(TabPanel);
    // The pages start without a parent; addTab makes them children of the tab widget, which then
    // owns and deletes them.
    auto* imagenes = new QWidget;
    auto* recetas = new QWidget;
    auto* documentos = new QWidget;
    tabs->addTab(imagenes, QStringLiteral("Imágenes"));
    tabs->addTab(recetas, QStringLiteral("Recetas"));
    tabs->addTab(documentos, QStringLiteral("Documentos"));
    tabs->setCurrentIndex(0);
    // The page's corner lies below the tab bar and inside a one-pixel frame. The bar's height is
    // asked for only after the tabs were added, as it depends on them. With a bar 30 high the
    // corner is (25 + 1, 20 + 31) = (26, 51), and the "Margen" head, designed at (55, 80), stands
    // at (29, 29) on the page.
    const QPoint pageOrigin = TabPanel.topLeft() + QPoint(1, tabs->tabBar()->sizeHint().height() + 1);
    buildImagenesTab(imagenes, pageOrigin);
    buildRecetasTab(recetas, pageOrigin);
    buildDocumentosTab(documentos, pageOrigin);
    buildButtons();
    buildHiddenHolders();
    findHolders();
}

void ConfigurarImpresion::buildImagenesTab(QWidget* page, QPoint origin)
{
    const Placer placer(page, origin);
    addHeadRow(placer, {});
    const ItemRow rows[] = {
        {"Label21", "Nombre del paciente:", 118, "img_paciente", 121, true, false},
        {"Label43", "Fecha  y hora de creación:", 156, "img_fecha", 158, true, false},
        {"Label24", "Nombre del documento:", 194, "img_titulo", 195, true, false},
        {"Label25", "Reporte", 232, "img_documento", 232, true, true},
        {"Label74", "Nombre y firma del médico", 270, "img_nombre_medico", 266, true, false},
    };
    addItemRows(placer, rows);

    auto* frames = placer.place(new QGroupBox(QStringLiteral("Imágenes"), page), 68, 337, 566, 201);
    frames->setObjectName(QStringLiteral("GroupBox1"));
    // The photo controls are children of the group box, not of the page, so they need a Placer
    // whose origin is the box's own corner, the same 68 and 337 as above.
    const Placer framePlacer(frames, QPoint(68, 337));
    constexpr int HeadsTop = 360;
    // The right half repeats the left one 274 pixels further on, here and in the frame rows below.
    for (int half : {0, 274}) {
        framePlacer.label(nullptr, QStringLiteral("Left"), 143 + half, HeadsTop, 40);
        framePlacer.label(nullptr, QStringLiteral("Top"), 196 + half, HeadsTop, 40);
        framePlacer.label(nullptr, QStringLiteral("Width"), 248 + half, HeadsTop, 45);
        framePlacer.label(nullptr, QStringLiteral("Height"), 300 + half, HeadsTop, 45);
    }
    const struct {
        int fieldsTop;
        int labelTop;
        const char* leftLabel;
        const char* rightLabel;
    } frameRows[] = {
        {384, 385, "Label26", "Label47"}, {413, 415, "Label27", "Label48"}, {442, 444, "Label28", "Label49"},
        {471, 473, "Label45", "Label50"}, {500, 502, "Label46", "Label51"},
    };
    for (int row = 0; row < 5; ++row) {
        for (int half = 0; half < 2; ++half) {
            // Frames are numbered down the left half and then down the right one: row 0 holds 1
            // and 6, row 4 holds 5 and 10. For row 2 in the right half this gives 2 + 1 + 5 = 8,
            // so the caption is "Foto 8", the fields are img_foto8_left to img_foto8_height, and
            // the first stands at 143 + 274 = 417.
            const int frame = row + 1 + half * 5;
            const int shift = half * 274;
            framePlacer.label(half ? frameRows[row].rightLabel : frameRows[row].leftLabel,
                QStringLiteral("Foto %1").arg(frame), 88 + shift, frameRows[row].labelTop, 52);
            const QString stem = QStringLiteral("img_foto%1_").arg(frame);
            // The edge names complete the column names, and the numbers repeat the x positions of
            // the heads above, so a head and its fields have to be moved together.
            const std::pair<const char*, int> edges[] = {{"left", 143}, {"top", 196}, {"width", 248}, {"height", 300}};
            for (const auto& [edge, left] : edges)
                framePlacer.field(stem + QLatin1String(edge), left + shift, frameRows[row].fieldsTop);
        }
    }

    placer.label("Label90", QStringLiteral("Hoja 1"), 646, 287, 200);
    // Kept for the palette below: every tag word of this tab is tied to this area, and none to the
    // one for "Hoja 2".
    StoredTextArea* firstSheet = placer.area("img_etiquetas", 646, 308, 280, 100);
    placer.label("Label91", QStringLiteral("Hoja 2"), 646, 410, 200);
    placer.area("img_etiquetas2", 646, 432, 280, 100);
    const TagWord words[] = {
        {"Label75", "PACIENTE", 646, 112, 59, true},   {"Label76", "FECHA", 723, 112, 40, true},
        {"Label101", "PACIENTETL", 783, 112, 83, true}, {"Label77", "TITULO", 646, 144, 125, true},
        {"Label92", "REPORTE", 783, 144, 122, true},    {"Label88", "MEDICO", 646, 176, 104, true},
        {"Label89", "FIRMA", 783, 176, 104, true},      {"Label78", "FOTO1", 646, 204, 41, true},
        {"Label79", "FOTO2", 704, 204, 41, true},       {"Label80", "FOTO3", 762, 204, 41, true},
        {"Label81", "FOTO4", 820, 204, 41, true},       {"Label82", "FOTO5", 878, 204, 41, true},
        {"Label83", "FOTO6", 646, 232, 41, true},       {"Label84", "FOTO7", 704, 232, 41, true},
        {"Label85", "FOTO8", 762, 232, 41, true},       {"Label86", "FOTO9", 820, 232, 41, true},
        {"Label87", "FOTO10", 878, 232, 53, true},
    };
    addTagPalette(placer, words, firstSheet);

    // clang-format off
    chainFocus(this, {
        "img_paciente_left", "img_paciente_top", "img_fecha_left", "img_fecha_top", "img_titulo_left",
        "img_titulo_top", "img_documento_left", "img_documento_top", "img_fecha_font", "img_titulo_font",
        "img_documento_font", "img_documento_width", "img_paciente_font",
        "img_foto5_height", "img_foto5_width", "img_foto5_top", "img_foto5_left",
        "img_foto4_top", "img_foto4_left", "img_foto4_width", "img_foto4_height",
        "img_foto3_height", "img_foto3_width", "img_foto3_top", "img_foto3_left",
        "img_foto2_top", "img_foto2_left", "img_foto2_width", "img_foto2_height",
        "img_foto1_height", "img_foto1_width", "img_foto1_top", "img_foto1_left",
        "img_foto6_left", "img_foto6_top", "img_foto6_height", "img_foto6_width",
        "img_foto7_left", "img_foto7_top", "img_foto7_height", "img_foto7_width",
        "img_foto8_left", "img_foto8_top", "img_foto8_height", "img_foto8_width",
        "img_foto9_left", "img_foto9_top", "img_foto9_height", "img_foto9_width",
        "img_foto10_left", "img_foto10_top", "img_foto10_height", "img_foto10_width",
        "img_nombre_medico_left", "img_nombre_medico_top", "img_nombre_medico_font",
        "img_etiquetas", "img_etiquetas2",
    });
    // clang-format on
}

void ConfigurarImpresion::buildRecetasTab(QWidget* page, QPoint origin)
{
    const Placer placer(page, origin);
    addHeadRow(placer, {});
    const ItemRow rows[] = {
        {nullptr, "Nombre del paciente:", 123, "receta_paciente", 121, true, false},
        {nullptr, "Fecha  y hora de creación:", 160, "receta_fechahora", 158, true, false},
        {nullptr, "Dx:", 197, "receta_dx", 195, true, false},
        {nullptr, "Exploración Fisica:", 234, "receta_ef", 232, true, false},
        {nullptr, "Próxima cita:", 271, "receta_proximacita", 269, true, false},
        {nullptr, "Medicamentos:", 308, "receta_med", 306, true, false},
        {nullptr, "Tratamiento:", 342, "receta_tx", 340, true, true, 342},
        {nullptr, "Nombre y firma del médico:", 383, "receta_medico", 381, false, false},
        {nullptr, "Nota:", 415, "receta_nota", 413, true, false, 415},
    };
    // This tab sets no focus path of its own, so Tab follows the order in which the controls are
    // created: each row from left to font, then the check box, then the two text areas. Moving a
    // row or a control in the code therefore moves it in the keyboard order too.
    addItemRows(placer, rows);

    auto* printAll = placer.place(new QCheckBox(QStringLiteral("Imprimir todos los campos"), page), 616, 123, 230, 20);
    // Not the column's name: flag boxes are looked up by the control name that their PrintColumn
    // gives, and findHolders then files them under the column.
    printAll->setObjectName(QStringLiteral("CheckBoxImpTx"));
    StoredTextArea* tags = placer.area("receta_ef_personalizar", 616, 341, 303, 73);
    placer.area("receta_nota", 616, 426, 303, 43);
    // Only the words from TA to ICC are tied to the text area; the others get a null area.
    const TagWord words[] = {
        {"Label95", "TITULOS", 616, 160, 56},        {"Label93", "FECHA", 700, 159, 56},
        {"Label94", "FECHAHORA", 784, 159, 84},      {"Label30", "TA", 616, 196, 21, true},
        {"Label31", "FR", 650, 196, 21, true},       {"Label32", "FC", 684, 196, 20, true},
        {"Label33", "TEMP", 716, 196, 41, true},     {"Label34", "PESO", 769, 196, 37, true},
        {"Label35", "TALLA", 818, 196, 42, true},    {"Label36", "IMC", 872, 196, 32, true},
        {"Label37", "CINTURA", 616, 232, 70, true},  {"Label38", "CADERA", 696, 232, 59, true},
        {"Label39", "ICC", 766, 232, 27, true},      {"Label41", "DX", 616, 268, 32},
        {"Label40", "CITA", 666, 268, 36},           {"Label42", "NOTA", 724, 268, 44},
        {"Label72", "MEDICO", 616, 304, 56},         {"Label73", "FIRMA", 698, 304, 56},
    };
    addTagPalette(placer, words, tags);
}

void ConfigurarImpresion::buildDocumentosTab(QWidget* page, QPoint origin)
{
    const Placer placer(page, origin);
    // The only tab whose heads have object names; they are listed in the order Margen, Left, Top,
    // Width, Font.
    addHeadRow(placer, {"Label29", "Label67", "Label66", "Label65", "Label64"});
    // doc_medico has neither a left nor a width field, and doc_contenido is the one item here with
    // a width.
    const ItemRow rows[] = {
        {"Label1", "Nombre del paciente:", 123, "doc_paciente", 121, true, false},
        {"Label2", "Fecha  y hora de creación:", 160, "doc_fechahora", 158, true, false},
        {"Label3", "Nombre del documento:", 197, "doc_tl", 195, true, false},
        {"Label4", "Contenido del documento:", 234, "doc_contenido", 232, true, true},
        {"Label5", "Firma del Médico:", 270, "doc_medico", 269, false, false},
    };
    addItemRows(placer, rows);

    placer.area("doc_etiqueta", 616, 196, 303, 73);
    const TagWord words[] = {
        {"Label96", "PACIENTE", 616, 122, 76}, {"Label97", "FECHA", 704, 122, 76},
        {"Label98", "TITULO", 779, 122, 76},   {"Label99", "MEDICO", 616, 155, 76},
        {"Label100", "FIRMA", 704, 155, 76},
    };
    // None of these words sets focusesArea, so there is no area to pass.
    addTagPalette(placer, words, nullptr);

    // Created and named although it is never seen, because findHolders looks up check boxes by
    // name and finds hidden ones as well.
    auto* designed = placer.place(new QCheckBox(QStringLiteral("Si"), page), 326, 304, 80, 20);
    designed->setObjectName(QStringLiteral("CheckBoxDocumentoPDF"));
    // Needed explicitly: a child made before its window is first shown would otherwise appear
    // together with it.
    designed->hide();

    // clang-format off
    chainFocus(this, {
        "doc_paciente_left", "doc_paciente_top", "doc_fechahora_left", "doc_fechahora_top", "doc_tl_left",
        "doc_tl_top", "doc_contenido_left", "doc_contenido_top", "doc_medico_top",
        "doc_paciente_font", "doc_fechahora_font", "doc_tl_font", "doc_contenido_font", "doc_medico_font",
        "doc_contenido_width", "doc_etiqueta",
    });
    // clang-format on
}

void ConfigurarImpresion::buildButtons()
{
    const struct {
        const char* name;
        const char* caption;
        int left;
        int width;
        // The handlers are private members, reachable here because the table stands inside a
        // member function; connect takes the pointers directly.
        void (ConfigurarImpresion::*action)();
    } buttons[] = {
        {"PushButton3", "Valores predeterminados", 370, 219, &ConfigurarImpresion::PushButton3_Action},
        {"PushButton1", "Guardar y Salir", 697, 145, &ConfigurarImpresion::PushButton1_Action},
        {"PushButton2", "Salir", 854, 85, &ConfigurarImpresion::PushButton2_Action},
    };
    for (const auto& button : buttons) {
        auto* push = new QPushButton(QString::fromUtf8(button.caption), this);
        push->setObjectName(QLatin1String(button.name));
        push->setAutoDefault(false); // Return presses no button of this window
        // No Placer is needed, as the window itself is the parent and its coordinates apply
        // unchanged.
        push->setGeometry(button.left, ButtonTop, button.width, ButtonHeight);
        connect(push, &QPushButton::clicked, this, button.action);
    }
}

// The holders of columns the user neither sees nor edits: a flag's check box that only the load
// moves, and the previews of the picture columns. They stand outside the window, hidden.
void ConfigurarImpresion::buildHiddenHolders()
{
    auto* designed = new QCheckBox(QStringLiteral("Si"), this);
    designed->setObjectName(QStringLiteral("CheckBoxRecetaPDF"));
    // Starts at x 1011, past the window's width of 959. Enlarging the window would bring that spot
    // into its area, so it is the hide() below that keeps the box unseen.
    designed->setGeometry(1011, 20, 80, 20);
    designed->hide();
    const struct {
        const char* name;
        QRect geometry;
    } previews[] = {
        {"Canvas_doc_pdf1", QRect(1011, 127, 230, 278)},
        {"Canvas_receta_pdf2", QRect(1251, 127, 230, 278)},
        {"Canvas_img_pdf_blob", QRect(1491, 127, 100, 100)},
    };
    for (const auto& preview : previews) {
        auto* canvas = new AttachmentCanvas(QLatin1String(preview.name), this);
        // The size has to be set by hand because no layout does it, and it matters although the
        // canvas is hidden: showPicture decodes a stored picture to fit within it.
        canvas->setFixedSize(preview.geometry.size());
        canvas->move(preview.geometry.topLeft());
        canvas->hide();
    }
}

// Files every holder under its column's name, which the load and save passes use as the key.
// Fields and areas also carry that name as their object name, while flags and pictures are found
// through `column.control`. A new column of kind Field, Area, Flag or Picture therefore needs a
// control with the matching name in one of the builders.
void ConfigurarImpresion::findHolders()
{
    for (const PrintColumn& column : PrintColumns::all()) {
        const QString name = QLatin1String(column.name);
        switch (column.kind) {
        case PrintColumn::Kind::Field: m_fields.insert(name, namedChild<QLineEdit>(this, column.name)); break;
        case PrintColumn::Kind::Area: m_areas.insert(name, namedChild<StoredTextArea>(this, column.name)); break;
        case PrintColumn::Kind::Flag: m_flagBoxes.insert(name, namedChild<QCheckBox>(this, column.control)); break;
        // Has no control: its text lives only in the window property named after the column, which
        // setHeldText creates on first use.
        case PrintColumn::Kind::Carried: break;
        case PrintColumn::Kind::Picture:
            m_previews.insert(name, namedChild<AttachmentCanvas>(this, column.control));
            break;
        }
    }
}
