#include "gallery/GaleriaPage.h"

#include "app/App.h"
#include "app/DeleteConfirmation.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "database/LatestQuery.h"
#include "dialogs/Buscar.h"
#include "dialogs/HelpPage.h"
#include "dialogs/RecordDatePicker.h"
#include "gallery/GalleryCanvas.h"
#include "gallery/GalleryCategoryBox.h"
#include "gallery/GalleryEntryRow.h"
#include "gallery/GalleryImport.h"
#include "app/StoredPictureReader.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/PageTitle.h"
#include "mainwindow/Panel.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/PictureReader.h"
#include "valuelists/Valores.h"
#include "widgets/AbbreviatedDate.h"
#include "widgets/FileDropTarget.h"
#include "widgets/IconButton.h"
#include "widgets/PageControls.h"
#include "widgets/RecordList.h"
#include "widgets/TypingHold.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

namespace {

using PageControls::caption;
using PageControls::icon;

const QString ChooseCategoryFirst = QStringLiteral("Antes de continuar, selecciona o crea una categoría.");
const QString ChooseCategoryAndPicture = QStringLiteral("Antes de continuar, selecciona una categoría y una imagenen.");
const QString ChoosePicture = QStringLiteral("Antes de continuar, selecciona una imagen.");
const QString StoredDateFormat = QStringLiteral("yyyy-MM-dd");
const QString DeleteFailed = QStringLiteral("Error al eliminar la imagen: ");

QLineEdit* field(const QString& objectName, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setEnabled(false);
    return edit;
}

// The number a part of a typed date begins with; 0 when it begins with none.
int leadingNumber(const QString& part)
{
    qsizetype digits = 0;
    while (digits < part.size() && part.at(digits).isDigit())
        ++digits;
    return part.left(digits).toInt();
}

} // namespace

GaleriaPage::GaleriaPage(Panel& panel, QWidget* parent)
    : WindowPage(parent)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("PageGaleria"));
    buildControls();
    m_texts = new LatestQuery(app().QelDB, this, LatestQuery::Start::OffWindow);
    connect(m_texts, &LatestQuery::finished, this, &GaleriaPage::showReadTexts);
    m_picture = new StoredPictureReader(app().QelDB, GalleryEntryRow::pictureStatement(), this);
    connect(m_picture, &StoredPictureReader::arrived, this, &GaleriaPage::showReadPicture);
    connect(m_picture, &StoredPictureReader::failed, this,
            [](const QString& message) { platform::dialogs().MsgBox(QStringLiteral("Error: ") + message); });
    m_saves = new GalleryEntrySaves(app().QelDB, this);
    connect(m_saves, &GalleryEntrySaves::stored, this, &GaleriaPage::saveStored);
    connect(m_saves, &GalleryEntrySaves::refused, this, &GaleriaPage::saveRefused);
    connect(m_saves, &GalleryEntrySaves::removed, this, &GaleriaPage::entryRemoved);
    connect(m_saves, &GalleryEntrySaves::removeRefused, this, &GaleriaPage::removeRefused);
}

void GaleriaPage::buildControls()
{
    QLabel* title = PageTitle::make(QStringLiteral("Galería de imágenes"), this);
    title->setObjectName(QStringLiteral("Label70"));
    title->setFont(QFont(QStringLiteral("Poiret One"), 40));

    m_categories = new GalleryCategoryBox(QStringLiteral("ComboBoxGalerias"), this);
    m_categories->setFixedWidth(288);
    connect(m_categories, &QComboBox::editTextChanged, this, &GaleriaPage::ComboBoxGalerias_Change);
    m_valueListButton = new IconButton(QStringLiteral("CanvasGaleria"), Pictures::lista(), QString(), this);
    m_valueListButton->setFixedSize(26, 25);
    connect(m_valueListButton, &IconButton::pressed, this, [] { Valores::open(QStringLiteral("nombre_galeria")); });
    m_save = icon(QStringLiteral("CanvasGaleriaGuardar"), Pictures::like(), QStringLiteral("Guardar"), this);
    m_delete = icon(QStringLiteral("CanvasGaleriaEliminar"), Pictures::elimiar_b(), QStringLiteral("Eliminar"), this);
    m_search = icon(QStringLiteral("Canvas122"), Pictures::buscar_b(), QStringLiteral("Buscar"), this);
    m_help = icon(QStringLiteral("Canvas121"), Pictures::info(), QStringLiteral("Ayuda"), this);
    connect(m_help, &IconButton::pressed, this, [] { HelpPage::open(11); });
    connect(m_search, &IconButton::pressed, this, &GaleriaPage::Canvas122_MouseDown);
    for (IconButton* button : {m_save, m_delete, m_search})
        button->setEnabled(false);
    connect(m_save, &IconButton::pressed, this, &GaleriaPage::GaleriaGuardar);
    connect(m_delete, &IconButton::pressed, this, &GaleriaPage::GaleriaEliminar);

    m_title = field(QStringLiteral("titulo_foto"), this);
    m_comments = field(QStringLiteral("comentarios_foto"), this);
    m_typing = new TypingHold(this);
    m_fileName = field(QStringLiteral("nombre_archivo"), this);
    m_fileName->setReadOnly(true);
    m_fileName->setAlignment(Qt::AlignRight);
    m_fileName->hide();
    m_typedDate = field(QStringLiteral("fecha_foto"), this);
    m_typedDate->hide();
    connect(m_typedDate, &QLineEdit::selectionChanged, this, &GaleriaPage::fecha_foto_SelChange);
    m_entryCategory = new GalleryCategoryBox(QStringLiteral("ComboBoxGaleriasCategoria"), this);
    m_entryCategory->setEnabled(false);

    m_datePicker = RecordDatePicker::galeria(this);
    m_datePicker->setActive(false);
    m_datePicker->allowNoDate(); // while an entry's texts are on their way
    m_entry = FieldGroup({{QStringLiteral("titulo_foto"), m_title},
                          {QStringLiteral("comentarios_foto"), m_comments},
                          {QStringLiteral("categoria"), m_entryCategory},
                          {QStringLiteral("fecha_foto"), m_datePicker, [] { return Variables::fecha_foto; }}});

    m_list = new RecordList(QStringLiteral("ListBoxGalery"), 6, this);
    m_list->setEnabled(false);
    m_list->setCursor(Qt::PointingHandCursor);
    connect(m_list, &RecordList::selectionChanged, this, &GaleriaPage::ListBoxGalery_Change);
    m_list->storeBeforeUserSelection([this] { return storeShown(); });
    // Files are dropped on the rows' area, whatever the list shows.
    auto* dropTarget = new FileDropTarget(m_list->findChild<QAbstractItemView*>()->viewport());
    connect(dropTarget, &FileDropTarget::filesDropped, this, &GaleriaPage::ListBoxGalery_DropObject);

    m_canvas = new GalleryCanvas(QStringLiteral("CanvasGalery"), this);
    m_intake = new PictureFileIntake(this);
    m_canvas->setMinimumSize(300, 300);

    auto* iconRow = new QHBoxLayout;
    iconRow->addWidget(m_categories);
    iconRow->addWidget(m_valueListButton);
    for (IconButton* button : {m_save, m_delete, m_search, m_help})
        iconRow->addWidget(button);
    iconRow->addStretch(1);

    auto* entry = new QGridLayout;
    entry->addWidget(caption(QStringLiteral("GaleriasTitulo"), QStringLiteral("Título:"), this), 0, 0);
    entry->addWidget(caption(QStringLiteral("LabelApellidos3"), QStringLiteral("Fecha:"), this), 0, 1);
    entry->addWidget(caption(QStringLiteral("LabelApellidos4"), QStringLiteral("Galería:"), this), 0, 2);
    entry->addWidget(m_title, 1, 0);
    entry->addWidget(m_datePicker, 1, 1);
    entry->addWidget(m_typedDate, 1, 1);
    entry->addWidget(m_entryCategory, 1, 2);
    entry->setColumnStretch(0, 326);
    entry->setColumnMinimumWidth(1, 105);
    entry->setColumnStretch(2, 179);

    auto* left = new QVBoxLayout;
    left->addWidget(caption(QStringLiteral("GaleriasTitulo1"), QStringLiteral("Nombre de la categoría:"), this));
    left->addLayout(iconRow);
    left->addLayout(entry);
    left->addWidget(caption(QStringLiteral("GaleriasComentarios"), QStringLiteral("Comentarios:"), this));
    left->addWidget(m_comments);
    left->addWidget(caption(QStringLiteral("GaleriasTitulo2"), QStringLiteral("Lista de Imágenes:"), this));
    left->addWidget(m_list, 1);

    auto* leftColumn = new QWidget(this);
    leftColumn->setLayout(left);
    leftColumn->setFixedWidth(650);
    auto* body = new QHBoxLayout;
    body->addWidget(leftColumn);
    body->addWidget(m_canvas, 1);

    auto* page = new QVBoxLayout(this);
    page->addWidget(title);
    page->addLayout(body, 1);
    page->addWidget(m_fileName, 0, Qt::AlignRight);
}

void GaleriaPage::GaleriaAbrir()
{
    m_panel.showPage(PageIndex::Galeria);
}

void GaleriaPage::GaleriaLista(const QString& category, const QString& search)
{
    std::optional<RecordSet> pictures = app().QelDB.BuscarGalerias(category, search);
    if (!pictures)
        return;
    ++m_listings;
    m_list->removeAllRows();
    m_list->setColumnWidths(QStringLiteral("5%, 5%, 20%, 35%, 15%, 20%"));
    m_list->setHeadings({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Titulo"), QStringLiteral("Comentarios"),
                         QStringLiteral("Fecha"), QStringLiteral("nombre del documento")});
    for (int number = 1; !pictures->AfterLastRow(); pictures->MoveNext()) {
        const QString id = pictures->Text(QStringLiteral("galeria_ID"));
        // Deleted, though its delete is still on its way to the file.
        if (m_saves->removing(id))
            continue;
        m_list->addRow({QString(), QString::number(number++), pictures->Text(QStringLiteral("titulo_foto")),
                        pictures->Text(QStringLiteral("comentarios_foto")),
                        AbbreviatedDate::fromStored(pictures->Text(QStringLiteral("fecha_foto"))),
                        pictures->Text(QStringLiteral("nombre_archivo"))},
                       id, Pictures::creado());
    }
}

void GaleriaPage::ListBoxGalery_Change(int row)
{
    if (row < 0)
        return;
    m_currentGaleriaID = m_list->rowTag(row).toString();
    GaleriaMostrar(m_currentGaleriaID);
    m_lista6 = row;
}

void GaleriaPage::GaleriaMostrar(const QString& id)
{
    if (id.isEmpty())
        return;
    // Shown again, as after its save: its fields hold what was stored or typed since, and its
    // picture is shown or on its way.
    if (id == m_entryShown)
        return;
    // Reading a row walks every page its picture fills, so it happens in the background. The
    // canvas meanwhile shows this entry's picture or none, never another entry's.
    m_picture->cancel();
    m_texts->cancel();
    clearEntry();
    m_datePicker->showNoDate();
    m_entryShown.clear();
    takeTyping(false);
    // A click on a text meanwhile keeps what is typed after it for the entry.
    m_typing->hold({m_title, m_comments});
    if (!m_canvas->showKept(id))
        m_canvas->clear();
    m_textsFor = id;
    // Texts saved into it and still on their way are what it holds: it is read once they are written.
    m_textsAfterSaves = m_saves->saving(id);
    if (!m_textsAfterSaves)
        readTexts(id);
}

void GaleriaPage::readTexts(const QString& id)
{
    m_texts->run(GalleryEntryRow::textsStatement(), {id});
}

void GaleriaPage::readTextsAfterSaves(const QString& id)
{
    if (m_textsAfterSaves && m_textsFor == id && !m_saves->saving(id)) {
        m_textsAfterSaves = false;
        readTexts(id);
    }
}

bool GaleriaPage::readingEntry() const
{
    return m_textsAfterSaves || m_texts->pending() || m_picture->reading();
}

// The texts of the entry chosen, then its picture when the canvas keeps no copy of it.
void GaleriaPage::showReadTexts(const QueryRows& rows)
{
    if (!rows.read()) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + rows.errorMessage);
        return;
    }
    // Deleted meanwhile, by another copy of the program: the page shows what is left, as after a delete.
    if (rows.rows.isEmpty()) {
        GaleriaLista(m_currentGaleria, QString());
        GaleriaLimpiar();
        return;
    }
    const auto text = [&rows](const char* column) { return rows.rows.first().value(rows.columnIndex(QLatin1String(column))); };
    m_entryShown = m_textsFor;
    takeTyping(true);
    showEntry({text("fecha_foto"), text("titulo_foto"), text("comentarios_foto"), text("nombre_archivo"), text("categoria")});
    // What a refused save held shows as typed, to be stored again.
    showTyped(m_saves->takeRefused(m_entryShown));
    m_typing->release();
    if (!m_canvas->showKept(m_entryShown) && text("foto_length").toLongLong() > 0)
        m_picture->read(m_entryShown, m_canvas->size());
}

void GaleriaPage::showReadPicture(const QString& key, const QImage& picture, QSize bound)
{
    if (key == m_entryShown)
        m_canvas->showRead(key, picture, bound);
}

void GaleriaPage::stopReading()
{
    m_typing->drop();
    m_textsAfterSaves = false;
    m_texts->cancel();
    m_picture->cancel();
}

// The entry's controls take typing only once they show the entry's texts.
void GaleriaPage::takeTyping(bool takes)
{
    const bool enabled = m_active && takes;
    for (QWidget* control : std::initializer_list<QWidget*>{m_title, m_comments, m_entryCategory, m_datePicker})
        control->setEnabled(enabled);
}

void GaleriaPage::showEntry(const EntryTexts& texts)
{
    showDate(texts.date);
    PageControls::showText(m_title, texts.title);
    PageControls::showText(m_comments, texts.comments);
    PageControls::showText(m_fileName, texts.fileName);
    m_entryCategory->setEditText(texts.category);
    m_entry.acceptStored();
}

void GaleriaPage::showTyped(const GalleryEntrySaves::Columns& columns)
{
    for (const auto& [column, text] : columns) {
        if (column == QLatin1String("fecha_foto"))
            showDate(text);
        else if (column == QLatin1String("titulo_foto"))
            PageControls::showText(m_title, text);
        else if (column == QLatin1String("comentarios_foto"))
            PageControls::showText(m_comments, text);
        else if (column == QLatin1String("categoria"))
            m_entryCategory->setEditText(text);
    }
}

// The stored date into the picker and the global; a text that names no date leaves both as they were.
void GaleriaPage::showDate(const QString& stored)
{
    const QDate date = QDate::fromString(stored.left(10), StoredDateFormat);
    if (!date.isValid())
        return;
    m_datePicker->showDate(date);
    Variables::fecha_foto = date.toString(StoredDateFormat);
}

void GaleriaPage::GaleriaGuardar()
{
    if (m_currentGaleriaID.isEmpty() || m_categories->currentText().isEmpty()) {
        platform::dialogs().MsgBox(ChooseCategoryAndPicture);
        return;
    }
    // Its texts are still on their way: the fields hold nothing of it to save.
    if (m_entryShown != m_currentGaleriaID)
        return;
    handOver({{QStringLiteral("fecha_foto"), Variables::fecha_foto},
              {QStringLiteral("titulo_foto"), m_title->text()},
              {QStringLiteral("comentarios_foto"), m_comments->text()},
              {QStringLiteral("nombre_archivo"), m_fileName->text()},
              {QStringLiteral("categoria"), m_entryCategory->currentText()}},
             true);
}

bool GaleriaPage::storeShown()
{
    if (m_entryShown.isEmpty() || !m_entry.changed())
        return true;
    return handOver(m_entry.changedColumns(), false);
}

// The row is written whole with its picture, which takes longer than a frame: in the background.
bool GaleriaPage::handOver(const GalleryEntrySaves::Columns& columns, bool relist)
{
    QString failure;
    if (!m_saves->save({m_entryShown, columns, m_entry, relist, m_listings}, &failure)) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + failure);
        return false;
    }
    m_entry.acceptStored();
    return true;
}

// The list shows what was stored; after the save icon's, with nothing listed since, the whole
// category again, as the save lists it.
void GaleriaPage::saveStored(const GalleryEntrySaves::Save& save)
{
    if (save.relist && save.listing == m_listings) {
        GaleriaLista(m_currentGaleria, QString());
        showShownSelected();
    } else {
        const int row = m_list->findRowByTag(save.id);
        for (const auto& [column, text] : save.columns) {
            if (column == QLatin1String("titulo_foto"))
                m_list->setCellText(row, 2, text);
            else if (column == QLatin1String("comentarios_foto"))
                m_list->setCellText(row, 3, text);
            else if (column == QLatin1String("fecha_foto"))
                m_list->setCellText(row, 4, AbbreviatedDate::fromStored(text));
        }
    }
    readTextsAfterSaves(save.id);
}

// Nothing typed is lost: the entry still shown keeps it as not stored, one left shows it again
// when it shows.
void GaleriaPage::saveRefused(const GalleryEntrySaves::Save& save, const QString& message)
{
    if (save.id == m_entryShown) {
        m_entry = save.before;
        m_saves->countFrom(save);
    } else {
        m_saves->keepRefused(save);
    }
    platform::dialogs().MsgBox(QStringLiteral("Error: ") + message);
    readTextsAfterSaves(save.id);
}

// The list filled anew selects the entry the page shows or is reading, which goes on as it was;
// one the list lacks leaves the page.
void GaleriaPage::showShownSelected()
{
    if (m_currentGaleriaID.isEmpty())
        return;
    const int row = m_list->findRowByTag(m_currentGaleriaID);
    if (row < 0) {
        GaleriaLimpiar();
        return;
    }
    const QSignalBlocker quiet(m_list);
    m_list->selectRow(row);
    m_lista6 = row;
}

// By key, so a save never moves the entry to another picture. A picture saved into another
// category is no longer listed, and the page shows no picture rather than one the list lacks.
void GaleriaPage::selectById(const QString& id)
{
    const int row = m_list->findRowByTag(id);
    if (row >= 0)
        m_list->selectRow(row);
    else
        GaleriaLimpiar();
}

void GaleriaPage::GaleriaEliminar()
{
    if (m_currentGaleriaID.isEmpty()) {
        platform::dialogs().MsgBox(ChoosePicture);
        return;
    }
    if (!DeleteConfirmation::ask(QStringLiteral("¿Deseas eliminar la imagen de la galería?"),
                                 QStringLiteral("La imagen de la galería se eliminara permanentemente.")))
        return;
    // The engine walks every page of the picture to delete its row: in the background. The list
    // leaves it out from now on.
    const GalleryEntrySaves::Columns typed =
        m_entryShown == m_currentGaleriaID ? m_entry.changedColumns() : GalleryEntrySaves::Columns();
    QString failure;
    if (!m_saves->remove({m_currentGaleriaID, m_currentGaleria, typed}, &failure)) {
        platform::dialogs().MsgBox(DeleteFailed + failure);
        return;
    }
    GaleriaLista(m_currentGaleria, QString());
    GaleriaLimpiar();
}

void GaleriaPage::entryRemoved(const GalleryEntrySaves::Removal& removal)
{
    m_canvas->forget(removal.id);
}

// Nothing is lost: the entry is listed again where the page lists its category, and shown and
// current again while the page shows no other; what was typed into it shows as typed.
void GaleriaPage::removeRefused(const GalleryEntrySaves::Removal& removal, const QString& message)
{
    platform::dialogs().MsgBox(DeleteFailed + message);
    if (m_currentGaleria != removal.category)
        return;
    GaleriaLista(m_currentGaleria, QString());
    if (m_currentGaleriaID.isEmpty())
        selectById(removal.id);
    else
        showShownSelected();
}

void GaleriaPage::GaleriaActivar(bool enabled)
{
    m_active = enabled;
    m_title->setEnabled(enabled);
    m_comments->setEnabled(enabled);
    m_datePicker->setActive(enabled);
    m_entryCategory->setEnabled(enabled);
    m_save->setEnabled(enabled);
    m_delete->setEnabled(enabled);
    m_list->setEnabled(enabled);
    m_search->setEnabled(enabled);
    m_typedDate->setEnabled(enabled);
}

void GaleriaPage::GaleriaLimpiar()
{
    stopReading();
    clearEntry();
    m_canvas->clear();
    m_currentGaleriaID.clear();
    m_entryShown.clear();
    // No entry, nothing to store typing in.
    takeTyping(false);
}

void GaleriaPage::clearEntry()
{
    m_title->clear();
    m_entryCategory->setEditText(QString());
    m_comments->clear();
    m_fileName->clear();
    m_entry.acceptStored();
}

void GaleriaPage::ComboBoxGalerias_Change(const QString& text)
{
    // A refused store leaves the picture shown, with what was typed, and its category listed and
    // chosen: a drop files its pictures under the category in sight.
    if (!storeShown()) {
        const QSignalBlocker unchanged(m_categories);
        m_categories->setEditText(m_currentGaleria);
        return;
    }
    m_currentGaleria = text;
    GaleriaLista(m_currentGaleria, QString());
    GaleriaActivar(true);
    GaleriaLimpiar();
}

void GaleriaPage::Canvas122_MouseDown()
{
    const QString search = Buscar::ask(window()).startText();
    if (!search.isEmpty())
        GaleriaLista(m_currentGaleria, search);
}

void GaleriaPage::ListBoxGalery_DropObject(const QList<QUrl>& files)
{
    if (m_categories->currentText().isEmpty()) {
        platform::dialogs().MsgBox(ChooseCategoryFirst);
        return;
    }
    // The imported pictures are listed afresh and the last one shown: the one shown now first.
    if (!storeShown())
        return;
    QStringList paths;
    for (const QUrl& url : files) {
        if (QFileInfo(url.toLocalFile()).isFile())
            paths.append(url.toLocalFile());
    }
    if (paths.isEmpty())
        return;
    auto drop = std::make_shared<DroppedFiles>();
    drop->category = m_categories->currentText();
    drop->today = platform::clock().today();
    drop->bound = m_canvas->size();
    drop->entryShown = m_currentGaleriaID;
    drop->shownBefore = m_canvas->shown();
    drop->left = paths.size();
    for (const QString& path : std::as_const(paths)) {
        m_intake->take({path, platform::PictureReader::Kind::AnyPicture, GalleryImport::keptPicture, drop->bound},
                       [this, drop](const QImage& display) {
                           if (!drop->failed && inSight(*drop))
                               m_canvas->showTaken(display);
                       },
                       [this, drop](const PictureFileIntake::Taken& taken) { takeDropped(drop, taken); });
    }
}

// The page still lists the drop's category and shows the entry it showed at the drop.
bool GaleriaPage::inSight(const DroppedFiles& drop) const
{
    return m_currentGaleria == drop.category && m_currentGaleriaID == drop.entryShown;
}

void GaleriaPage::takeDropped(const std::shared_ptr<DroppedFiles>& drop, const PictureFileIntake::Taken& taken)
{
    --drop->left;
    if (drop->failed)
        return;
    if (taken.refusal == platform::PictureReader::Refusal::TooLarge)
        drop->tooLarge.append(taken.fileName);
    else if (!taken.stored.isEmpty())
        storeDropped(drop, taken);
    if (!drop->failed)
        endDropWhenStored(*drop);
}

void GaleriaPage::storeDropped(const std::shared_ptr<DroppedFiles>& drop, const PictureFileIntake::Taken& taken)
{
    BackgroundWriter* writer = app().QelDB.backgroundWriter();
    if (!writer) {
        failDrop(*drop, taken.fileName, app().QelDB.ErrorMessage());
        return;
    }
    connect(writer, &BackgroundWriter::written, this, &GaleriaPage::pictureWritten, Qt::UniqueConnection);
    const quint64 ticket = writer->insert(GalleryImport::newRow(), taken.stored,
                                          GalleryImport::alongside(taken.fileName, drop->category, drop->today), drop->series);
    // None: a picture before it was refused, and that outcome, on its way, ends the drop.
    if (ticket == 0)
        return;
    ++drop->storing;
    m_beingStored.insert(ticket, {drop, taken.fileName, taken.display});
}

void GaleriaPage::pictureWritten(quint64 ticket, const BlobTarget& target, BackgroundWriter::Outcome outcome,
                                 const QString& message)
{
    const auto being = m_beingStored.constFind(ticket);
    if (being == m_beingStored.cend())
        return; // another page's
    const PictureBeingStored stored = *being;
    m_beingStored.erase(being);
    DroppedFiles& drop = *stored.drop;
    --drop.storing;
    if (outcome == BackgroundWriter::Outcome::Failed) {
        failDrop(drop, stored.fileName, message);
        return;
    }
    drop.lastStored = QString::number(target.key);
    drop.lastStoredName = stored.fileName;
    // Shown again once listed, without decoding the stored picture.
    if (m_canvas->size() == drop.bound)
        m_canvas->keep(drop.lastStored, stored.display);
    endDropWhenStored(drop);
}

// The writer stores nothing more of the drop: the pictures of it still on their way are forgotten.
void GaleriaPage::failDrop(DroppedFiles& drop, const QString& fileName, const QString& message)
{
    drop.failed = true;
    drop.storing = 0;
    m_beingStored.removeIf([&drop](const auto& being) { return being.value().drop.get() == &drop; });
    showStored(drop);
    platform::dialogs().MsgBox(QStringLiteral("No se pudo guardar la imagen %1 en la galería; ni ella ni las que le "
                                              "seguían se importaron. Error: %2")
                                   .arg(fileName, message));
}

void GaleriaPage::endDropWhenStored(const DroppedFiles& drop)
{
    if (drop.left > 0 || drop.storing > 0)
        return;
    showStored(drop);
    if (!drop.tooLarge.isEmpty())
        platform::dialogs().MsgBox(platform::PictureReader::tooLargeMessage(drop.tooLarge));
}

// The list shows what the drop stored, its last picture selected, while the page lists the drop's
// category; with nothing stored, the canvas shows again what it showed before the drop.
void GaleriaPage::showStored(const DroppedFiles& drop)
{
    if (drop.lastStored.isEmpty()) {
        if (inSight(drop))
            m_canvas->showTaken(drop.shownBefore);
        return;
    }
    // What was typed meanwhile into the entry shown is stored before the list is filled anew.
    if (m_currentGaleria != drop.category || !storeShown())
        return;
    GaleriaLista(m_currentGaleria, QString());
    const int row = m_list->findRowByTag(drop.lastStored);
    if (row < 0 || !m_canvas->showKept(drop.lastStored)) {
        selectById(drop.lastStored);
        return;
    }
    // Shown as it was stored: reading the row again would read its megabytes of picture too.
    {
        const QSignalBlocker quiet(m_list);
        m_list->selectRow(row);
    }
    stopReading();
    m_currentGaleriaID = drop.lastStored;
    m_entryShown = drop.lastStored;
    m_lista6 = row;
    takeTyping(true);
    showEntry({drop.today.toString(StoredDateFormat), QString(), QString(), drop.lastStoredName, drop.category});
}

// The hidden typed date: day, month and year in that order, "-" standing for "/"; a text that
// names no real date leaves the global as it was.
void GaleriaPage::fecha_foto_SelChange()
{
    const QStringList parts = m_typedDate->text().replace(QLatin1Char('-'), QLatin1Char('/')).split(QLatin1Char('/'));
    const auto part = [&parts](int index) { return index < parts.size() ? leadingNumber(parts.at(index)) : 0; };
    const QDate date(part(2), part(1), part(0));
    if (date.isValid())
        Variables::fecha_foto = date.toString(StoredDateFormat);
}
