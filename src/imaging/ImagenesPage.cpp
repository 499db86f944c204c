#include "imaging/ImagenesPage.h"

#include "app/App.h"
#include "app/DeleteConfirmation.h"
#include "app/PictureDecoder.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "database/WritesWhileWindowDraws.h"
#include "history/HistoryControls.h"
#include "imaging/ImagingReportRow.h"
#include "imaging/PictureCanvas.h"
#include "imaging/PictureSlotCanvas.h"
#include "imaging/PictureSlots.h"
#include "imaging/ReportRowReader.h"
#include "mainwindow/Panel.h"
#include "dialogs/Buscar.h"
#include "dialogs/RecordDatePicker.h"
#include "patients/DayFirstDate.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "widgets/AbbreviatedDate.h"
#include "widgets/EmptyListPicture.h"
#include "widgets/ListCount.h"
#include "widgets/PageControls.h"
#include "widgets/PickListCombo.h"
#include "widgets/RecordList.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TemplatePicker.h"
#include "widgets/TypingHold.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <algorithm>

namespace {

const ListCount ListedDocuments(QStringLiteral("No. documentos: "), QStringLiteral("No se ha creado ningún documento."),
                                QStringLiteral("Ningún documento coincide con la búsqueda."));

const QString NoReportShown = QStringLiteral("Antes de continuar, selecciona un documento con imágenes.");
const QString SqlDate = QStringLiteral("yyyy-MM-dd");

// The sub-page each segment of the selector shows: the report, the pictures, the captures, the
// ultrasound texts and the enlarged picture with its comment.
constexpr std::array<int, 5> SubPageOfSegment = {0, 1, 3, 4, 2};
constexpr int ZoomSubPage = 2;

// A stored record date: YYYY-MM-DD, a time of day after it changing nothing.
QDate storedDate(const QString& text)
{
    return QDate::fromString(text.left(10), SqlDate);
}

// The list's cells of a report from its creation date on, as stored.
constexpr int ListedFrom = 2;
QStringList listedCells(const QString& storedCreation, const QString& title)
{
    return {AbbreviatedDate::fromDate(storedDate(storedCreation)), title};
}

// A slot's bytes and the canvas's are most often one shared copy: told so at once, without
// comparing megabytes of picture on the window's thread.
bool sameBytes(const QByteArray& held, const QByteArray& displayed)
{
    return held.size() == displayed.size() && (held.constData() == displayed.constData() || held == displayed);
}

// A text as typing would leave it in the field.
void showTyped(QWidget* field, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        PageControls::showText(line, text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        plain->setPlainText(text);
    else if (auto* box = qobject_cast<QComboBox*>(field))
        PageControls::showText(box, text);
}

} // namespace

ImagenesPage::ImagenesPage(Panel& panel, QWidget* parent)
    : PatientRecordPage(QStringLiteral("ImagenesPage"), QStringLiteral("Imágenes"), parent)
    , m_panel(panel)
    , m_saves(new BackgroundRowSaves(app().QelDB, QStringLiteral("imagenes"), QStringLiteral("img_ID"), this))
    , m_typing(new TypingHold(this))
{
    connect(m_saves, &BackgroundRowSaves::stored, this, &ImagenesPage::saveStored);
    connect(m_saves, &BackgroundRowSaves::refused, this,
            [this](const BackgroundRowSaves::Save& save, const QString& message) { saveRefused(save, QStringLiteral("Error: ") + message); });
    // Deleted meanwhile, by another copy of the program.
    connect(m_saves, &BackgroundRowSaves::gone, this, [this](const BackgroundRowSaves::Save& save) { saveRefused(save, NoReportShown); });
    const auto readFailed = [](const QString& message) { platform::dialogs().MsgBox(QStringLiteral("Error: ") + message); };
    m_row = new ReportRowReader(app().QelDB, this);
    connect(m_row, &ReportRowReader::arrived, this, &ImagenesPage::showReportRow);
    connect(m_row, &ReportRowReader::failed, this, readFailed);
    m_pictures = new SlotPicturesReader(app().QelDB, this);
    m_intake = new PictureFileIntake(this);
    connect(m_pictures, &SlotPicturesReader::pictures, this, &ImagenesPage::showReadPictures);
    connect(m_pictures, &SlotPicturesReader::gone, this, &ImagenesPage::reportGone);
    connect(m_pictures, &SlotPicturesReader::failed, this, readFailed);
    auto* toolbar = new QHBoxLayout;
    buildToolbar(toolbar);
    toolbar->addStretch(1);
    contentLayout()->addLayout(toolbar);
    auto* body = new QHBoxLayout;
    body->addWidget(buildLeftColumn());
    body->addWidget(buildReportPages(), 1);
    contentLayout()->addLayout(body, 1);

    QList<ColumnBinding> texts = {{QStringLiteral("img_titulo"), m_title}, {QStringLiteral("img_contenido"), m_content}};
    for (int slot = 0; slot < SlotCount; ++slot)
        texts.append({ImagingReportRow::commentColumn(slot), m_comments[slot]});
    texts.append({{QStringLiteral("img_dxclinico"), m_dxClinico},
                  {QStringLiteral("img_dxusg"), m_dxUsg},
                  {QStringLiteral("img_sonografica"), m_sonografica}});
    for (int box = 0; box < int(m_diagnosisBoxes.size()); ++box)
        texts.append({QStringLiteral("img_dx%1").arg(box + 1), m_diagnosisBoxes[box]});
    m_texts = FieldGroup(texts);

    connect(m_list, &RecordList::selectionChanged, this, &ImagenesPage::ListboxImagenes_Change);
    m_list->storeBeforeUserSelection([this] { return ListboxImagenes_MouseEnter(); }, RecordList::StoreWhen::AlsoOnPointerEntry);
    // Emptied, the page takes no typing: with no report shown nothing would be stored.
    m_list->letRecordListedOutGo([this] { return m_imgID->text(); }, [this] {
        ImagenesLimpiar();
        ImagenesActivar(false);
    });
    connect(m_typedDate, &QLineEdit::textChanged, this, &ImagenesPage::img_creacion_SelChange);
    connect(m_templatePicker, &TemplatePicker::templateChosen, this,
            [this](qint64 key) { m_templateKey->setText(QString::number(key)); });
    connect(m_templateKey, &QLineEdit::textChanged, this, &ImagenesPage::TextFieldPl_TextChange);
    // Whatever the user does to a slot waits for the pictures still being taken, so it acts on
    // them as stored.
    connect(m_slots, &PictureSlots::chosen, this, [this](int slot) {
        m_intake->finish();
        chooseSlot(slot);
    });
    connect(m_slots, &PictureSlots::filesDropped, this, &ImagenesPage::dropPictureFiles);
    connect(m_slots, &PictureSlots::insertPressed, this, &ImagenesPage::insertPicture);
    connect(m_slots, &PictureSlots::viewPressed, this, &ImagenesPage::viewPicture);
    connect(m_slots, &PictureSlots::exportPressed, this, &ImagenesPage::exportPicture);
    connect(m_slots, &PictureSlots::deletePressed, this, &ImagenesPage::deletePicture);
    connect(m_slots, &PictureSlots::dragWanted, this, &ImagenesPage::startSlotDrag);
    connect(m_slots, &PictureSlots::dropped, this, &ImagenesPage::slotDropped);
    connect(m_slots, &PictureSlots::doubleClicked, this, &ImagenesPage::openViewer);
}

QString ImagenesPage::shownReportKey() const
{
    return m_imgID->text();
}

bool ImagenesPage::reportShown() const
{
    return !m_imgID->text().isEmpty() && m_imgID->text() == m_panel.state().mCurrentImagenesID;
}

const SlotPicture& ImagenesPage::slotPicture(int slot) const
{
    return m_panel.state().Foto[slot];
}

SlotPicture& ImagenesPage::picture(int slot)
{
    return m_panel.state().Foto[slot];
}

void ImagenesPage::whenPicturesRead(std::function<void()> then, std::function<void()> gone)
{
    m_whenPicturesRead = std::move(then);
    m_whenReportGone = std::move(gone);
    runWhenPicturesRead();
}

void ImagenesPage::runWhenPicturesRead()
{
    if (!m_whenPicturesRead || !m_row->awaited().isEmpty() || !m_readAfterSaves.isEmpty())
        return;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (picture(slot).awaited)
            return;
    }
    m_whenReportGone = {};
    std::exchange(m_whenPicturesRead, {})();
}

void ImagenesPage::reportGone(const QString& reportKey)
{
    if (reportKey != m_imgID->text())
        return;
    m_whenPicturesRead = {};
    if (std::function<void()> gone = std::exchange(m_whenReportGone, {}))
        gone();
}

void ImagenesPage::reselectShownReport()
{
    const QString key = m_panel.state().mCurrentImagenesID;
    // Still selected, the list being as it was: the row is read again all the same.
    const int row = m_list->findRowByTag(QVariant(key.toLongLong()));
    if (row >= 0 && row == m_list->selectedRow())
        ImagenesMostrar(key);
    else
        selectReport(key);
}

// Selecting the row shows the report afresh; a key no longer listed leaves the page as it is.
void ImagenesPage::selectReport(const QString& key)
{
    bool isNumber = false;
    const qint64 number = key.toLongLong(&isNumber);
    const int row = isNumber ? m_list->findRowByTag(QVariant(number)) : -1;
    if (row >= 0)
        m_list->selectRow(row);
}

bool ImagenesPage::takingPictures() const
{
    const BackgroundWriter* writer = app().QelDB.IsOpen() ? app().QelDB.backgroundWriter() : nullptr;
    return m_intake->busy() || m_saves->busy() || (writer && writer->busy());
}

// The window goes on only once the file holds the report, or stays when it was refused.
bool ImagenesPage::storeShown()
{
    return Variables::mCurrentPacienteID.isEmpty() || m_imgID->text().isEmpty() || storeAndWait();
}

void ImagenesPage::openForCurrentPatient()
{
    ImagenesLimpiar();
    ImagenesActivar(false);
    ImagenesLista(Variables::mCurrentPacienteID, QString());
    m_list->selectRow(0);
}

void ImagenesPage::ImagenesLista(const QString& patientId, const QString& term)
{
    std::optional<RecordSet> reports = ImagingReportRow::list(app().QelDB, patientId, term);
    if (!reports)
        return;
    QList<RecordListModel::Row> rows;
    for (; !reports->AfterLastRow(); reports->MoveNext()) {
        rows.append({QStringList{QString(), QString::number(rows.size() + 1)}
                         + listedCells(reports->Text(QStringLiteral("img_creacion")), reports->Text(QStringLiteral("img_titulo"))),
                     QVariant(reports->Integer(QStringLiteral("img_ID"))), 0});
    }
    reports->Close();
    m_panel.state().mLockChanges = true;
    m_list->replaceRows(std::move(rows), Pictures::creado());
    m_list->setHeadings({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Fecha creación"),
                         QStringLiteral("Nombre del documento")});
    m_list->setColumnWidths(QStringLiteral("7%, 7%, 28%, 58%"));
    const int count = m_list->rowCount();
    m_total->setText(ListedDocuments.text(count, !term.isEmpty()));
    m_emptyList->setVisible(count == 0);
}

void ImagenesPage::ImagenesID()
{
    m_imgID->setText(QString::number(app().QelDB.GenerarImagenesID()));
    m_imgIDn = QString::number(app().QelDB.GenerarImagenesIDn(Variables::mCurrentPacienteID));
}

void ImagenesPage::ListboxImagenes_Change(int row)
{
    if (row < 0)
        return;
    const QString key = QString::number(m_list->rowTag(row).toLongLong());
    m_panel.state().mCurrentImagenesID = key;
    m_panel.state().Lista1 = row;
    ImagenesMostrar(key);
}

void ImagenesPage::ImagenesMostrar(const QString& id)
{
    if (id.isEmpty())
        return;
    if (m_imgID->text() != id) {
        ImagenesLimpiar();
        ImagenesActivar(false);
        // A click on a text meanwhile keeps what is typed after it for the report.
        QList<QWidget*> fields;
        for (const ColumnBinding& binding : m_texts.bindings())
            fields.append(binding.control);
        m_typing->hold(fields);
    }
    readReport(id);
}

void ImagenesPage::readReport(const QString& key)
{
    if (m_saves->saving(key))
        m_readAfterSaves = key;
    else
        m_row->read(key);
}

void ImagenesPage::readReportAfterSaves(const QString& key)
{
    if (m_readAfterSaves == key && !m_saves->saving(key)) {
        m_readAfterSaves.clear();
        m_row->read(key);
    }
}

ImagenesPage::SlotCopies ImagenesPage::shownCopies(const QString& id) const
{
    SlotCopies copies;
    if (m_imgID->text() != id)
        return copies;
    for (int slot = 0; slot < SlotCount; ++slot) {
        // A canvas still showing a picture the slot no longer holds is no copy of it.
        const QByteArray& held = slotPicture(slot).jpeg;
        if (m_slots->canvas(slot)->isFilled() && !held.isEmpty() && sameBytes(held, m_displayedBytes[slot]))
            copies[slot] = {held, m_slots->canvas(slot)->backdrop(), 0};
        else if (m_slots->canvas(slot)->shows() == PictureSlotCanvas::Shows::EmptySlot)
            copies[slot] = {QByteArray(), QImage(), m_noPictureLength[slot]};
    }
    return copies;
}

// The report shown asked for again keeps its texts and date: it was just stored, or is being
// typed into. Its slots keep the copies they show of pictures still stored.
void ImagenesPage::showReportRow(const QString& key, const QueryRows& row)
{
    // Deleted meanwhile: the page stays as the choice left it, and a print waiting for it is told.
    if (row.rows.isEmpty()) {
        reportGone(key);
        return;
    }
    const QStringList& cells = row.rows.first();
    const auto text = [&](const QString& column) { return cells.value(row.columnIndex(column)); };
    const SlotCopies shown = shownCopies(key);
    if (m_imgID->text() != key) {
        ImagenesActivar(true);
        m_imgID->setText(key);
        showStoredDate(text(QStringLiteral("img_creacion")));
        m_texts.show(row);
        showRefusedTyping(key);
        m_typing->release();
    }
    QList<int> toRead;
    for (int slot = 0; slot < SlotCount; ++slot) {
        PageControls::showText(m_names[slot], text(ImagingReportRow::nameColumn(slot)));
        m_newNames[slot].reset();
        const qint64 storedLength = text(ImagingReportRow::storedLengthColumn(slot)).toLongLong();
        const SlotCopy& kept = shown[slot];
        const auto being = m_beingStored.constFind({key, slot});
        if (being != m_beingStored.cend() && !app().QelDB.rowDeletedSince(ImagingReportRow::row(key), being->claim)) {
            PageControls::showText(m_names[slot], being->fileName);
            picture(slot) = SlotPicture{being->jpeg, false, false};
            showSlot(slot, being->display);
        } else if (storedLength <= 0) {
            picture(slot) = SlotPicture();
            showSlot(slot);
        } else if (!kept.display.isNull() && kept.jpeg.size() == storedLength) {
            picture(slot) = SlotPicture{kept.jpeg, false, false};
            showSlot(slot, kept.display);
        } else if (kept.noPictureLength == storedLength) {
            picture(slot) = SlotPicture();
            showSlot(slot);
            m_noPictureLength[slot] = storedLength;
        } else {
            picture(slot) = SlotPicture{QByteArray(), false, true};
            showSlot(slot);
            m_awaitedLength[slot] = storedLength;
            toRead.append(slot);
        }
    }
    m_pictures->read(key, toRead, QSize(PictureSlotCanvas::Side, PictureSlotCanvas::Side));
    showZoom();
    runWhenPicturesRead();
}

// The date control shows the day the page holds for the report: a step of its arrows starts there.
void ImagenesPage::showStoredDate(const QString& stored)
{
    const QDate date = storedDate(stored);
    if (date.isValid()) {
        m_datePicker->showDateTime(QDateTime(date, QTime(0, 0)));
        Variables::img_creacion = date.toString(SqlDate);
    } else {
        // A date that names no day shows as none and is kept as stored, so that a save leaves it alone.
        m_datePicker->showNoDate();
        Variables::img_creacion = stored;
    }
    m_shownDate = Variables::img_creacion;
}

void ImagenesPage::readRowAgainAfterWrite()
{
    if (!m_imgID->text().isEmpty() && m_row->awaited() == m_imgID->text())
        m_row->read(m_imgID->text());
}

void ImagenesPage::showSlot(int slot, const QImage& display)
{
    m_noPictureLength[slot] = 0;
    if (!picture(slot).holdsPicture()) {
        m_displayedBytes[slot].clear();
        m_slots->showEmptySlot(slot);
    } else if (display.isNull()) {
        m_displayedBytes[slot].clear();
        m_slots->showPictureToCome(slot);
    } else {
        m_displayedBytes[slot] = picture(slot).jpeg;
        m_slots->showPicture(slot, display);
    }
}

void ImagenesPage::showReadPictures(const QString& reportKey, const QList<SlotPicturesReader::Picture>& read)
{
    if (reportKey != m_imgID->text())
        return;
    for (const SlotPicturesReader::Picture& arrived : read) {
        // A picture put into the slot, moved or deleted meanwhile stays as the slot shows it.
        if (!picture(arrived.slot).awaited)
            continue;
        // Stored bytes that do not decode as a JPEG picture are no picture: the slot shows empty
        // and the bytes stay stored as they are.
        picture(arrived.slot) = arrived.display.isNull() ? SlotPicture() : SlotPicture{arrived.jpeg, false, false};
        showSlot(arrived.slot, arrived.display);
        if (arrived.display.isNull())
            m_noPictureLength[arrived.slot] = m_awaitedLength[arrived.slot];
    }
    showZoom();
    runWhenPicturesRead();
}

bool ImagenesPage::ImagenesGuardar()
{
    if (m_imgID->text().isEmpty()) {
        platform::dialogs().MsgBox(NoReportShown);
        return false;
    }
    m_panel.state().mCurrentImagenesID = m_imgID->text();
    if (!storeChanges(true, true))
        return false;
    // A store on its way fills the list once written; with none, the list is as stored now.
    if (!m_lastSave)
        ImagenesLista(Variables::mCurrentPacienteID, QString());
    return true;
}

bool ImagenesPage::storeAndWait()
{
    return ImagenesGuardar() && (!m_lastSave || m_saves->waitFor(m_lastSave));
}

bool ImagenesPage::storeChanges(bool everything, bool relist)
{
    m_lastSave = 0;
    if (m_imgID->text().isEmpty())
        return true;
    HandedSave handed{m_imgID->text(), m_texts, m_shownDate, {}, relist};
    BackgroundRowSaves::Columns columns;
    if (Variables::img_creacion != m_shownDate)
        columns.append({QStringLiteral("img_creacion"), Variables::img_creacion});
    for (const auto& [column, text] : m_texts.changedColumns())
        columns.append({column, text});
    if (everything) {
        for (int slot = 0; slot < SlotCount; ++slot) {
            if (picture(slot).changed)
                columns.append({ImagingReportRow::pictureColumn(slot), picture(slot).jpeg});
            if (m_newNames[slot])
                columns.append({ImagingReportRow::nameColumn(slot), *m_newNames[slot]});
            if (picture(slot).changed || m_newNames[slot])
                handed.pictureSlots.append(slot);
        }
    }
    // Nothing typed since the report was shown or stored: its row is left alone.
    if (columns.isEmpty())
        return true;
    QString failure;
    m_lastSave = m_saves->save(m_imgID->text(), columns, &failure);
    if (!m_lastSave) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + failure);
        return false;
    }
    m_handed.insert(m_lastSave, handed);
    m_shownDate = Variables::img_creacion;
    m_texts.acceptStored();
    m_list->showStoredCells(QVariant(m_imgID->text().toLongLong()), ListedFrom, listedCells(m_shownDate, m_title->text()));
    for (int slot : std::as_const(handed.pictureSlots)) {
        picture(slot).changed = false;
        m_newNames[slot].reset();
    }
    return true;
}

bool ImagenesPage::storeSlot(int slot)
{
    m_intake->finish();
    dropPictureStores(m_imgID->text(), slot);
    QString failure;
    const quint64 ticket = m_saves->save(m_imgID->text(),
                                         {{ImagingReportRow::pictureColumn(slot), picture(slot).jpeg},
                                          {ImagingReportRow::nameColumn(slot), m_newNames[slot].value_or(QString())}},
                                         &failure);
    if (!ticket) {
        platform::dialogs().MsgBox(QStringLiteral("Error: ") + failure);
        return false;
    }
    m_handed.insert(ticket, {m_imgID->text(), m_texts, m_shownDate, {slot}, false});
    picture(slot).changed = false;
    m_newNames[slot].reset();
    // The slot shows what the file holds: a refused store leaves the picture where it was.
    return m_saves->waitFor(ticket);
}

void ImagenesPage::saveStored(const BackgroundRowSaves::Save& save)
{
    const HandedSave handed = m_handed.take(save.ticket);
    if (save.key == m_imgID->text()) {
        if (handed.relist)
            relistKeepingShown();
        readRowAgainAfterWrite();
    }
    readReportAfterSaves(save.key);
}

// Nothing is lost: the report still shown keeps what the save held as typed and not stored; one
// left shows it again when it shows.
void ImagenesPage::saveRefused(const BackgroundRowSaves::Save& save, const QString& message)
{
    const HandedSave handed = m_handed.take(save.ticket);
    if (save.key == m_imgID->text()) {
        m_texts = handed.textsBefore;
        m_shownDate = handed.dateBefore;
        for (HandedSave& later : m_handed) {
            if (later.key == save.key) {
                later.textsBefore = handed.textsBefore;
                later.dateBefore = handed.dateBefore;
            }
        }
        for (int slot : handed.pictureSlots)
            picture(slot).changed = true;
    } else {
        BackgroundRowSaves::Save typed{save.ticket, save.key, {}};
        for (const auto& column : save.columns) {
            const bool ofAPicture = std::any_of(handed.pictureSlots.cbegin(), handed.pictureSlots.cend(), [&](int slot) {
                return column.first == ImagingReportRow::pictureColumn(slot) || column.first == ImagingReportRow::nameColumn(slot);
            });
            if (!ofAPicture)
                typed.columns.append(column);
        }
        m_saves->keepRefused(typed);
    }
    platform::dialogs().MsgBox(message);
    readReportAfterSaves(save.key);
}

void ImagenesPage::showRefusedTyping(const QString& key)
{
    for (const auto& [column, value] : m_saves->takeRefused(key)) {
        if (column == QLatin1String("img_creacion")) {
            const QDate date = storedDate(value.toString());
            if (date.isValid())
                m_datePicker->showDateTime(QDateTime(date, QTime(0, 0)));
            Variables::img_creacion = value.toString();
            continue;
        }
        for (const ColumnBinding& binding : m_texts.bindings()) {
            if (binding.column == column)
                showTyped(binding.control, value.toString());
        }
    }
}

void ImagenesPage::relistKeepingShown()
{
    ImagenesLista(Variables::mCurrentPacienteID, QString());
    const int row = m_list->findRowByTag(QVariant(m_imgID->text().toLongLong()));
    if (row >= 0) {
        const QSignalBlocker keepPage(m_list);
        m_list->selectRow(row);
        m_panel.state().Lista1 = row;
    }
}

bool ImagenesPage::ListboxImagenes_MouseEnter()
{
    if (m_imgID->text().isEmpty())
        return true;
    m_panel.state().mCurrentImagenesID = m_imgID->text();
    return storeChanges(false);
}

bool ImagenesPage::ImagenesNuevo()
{
    ImagenesActivar(true);
    ImagenesLimpiar();
    ImagenesID();
    showStoredDate(platform::clock().today().toString(SqlDate));
    // Written after the saves still on their way, the window drawing meanwhile.
    const WritesWhileWindowDraws afterTheSaves(app().QelDB);
    DatabaseRecord record;
    record.Column(QStringLiteral("img_ID"), m_imgID->text());
    record.Column(QStringLiteral("img_IDn"), m_imgIDn);
    record.Column(QStringLiteral("paciente_ID"), Variables::mCurrentPacienteID);
    record.Column(QStringLiteral("img_creacion"), Variables::img_creacion);
    if (!app().QelDB.InsertRecord(QStringLiteral("imagenes"), record)) {
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + app().QelDB.ErrorMessage());
        // No row holds the key: nothing may be typed into a report that does not exist.
        ImagenesLimpiar();
        ImagenesActivar(false);
        return false;
    }
    return true;
}

void ImagenesPage::Canvas88_MouseDown()
{
    if (Variables::mCurrentPacienteID.isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("¡Selecciona un paciente, para continuar!"));
        return;
    }
    // The report shown is stored before the page clears for the new one; a refused store keeps it.
    if (!m_imgID->text().isEmpty()) {
        m_panel.state().mCurrentImagenesID = m_imgID->text();
        if (!storeChanges(false) || (m_lastSave && !m_saves->waitFor(m_lastSave)))
            return;
    }
    if (!ImagenesNuevo())
        return;
    const QString key = m_imgID->text();
    ImagenesGuardar();
    selectReport(key);
    m_title->setFocus();
}

void ImagenesPage::Canvas89_MouseDown()
{
    if (ImagenesGuardar())
        reselectShownReport();
}

void ImagenesPage::Canvas102_MouseDown()
{
    ImagenesLista(Variables::mCurrentPacienteID, QString());
}

void ImagenesPage::Canvas91_MouseDown()
{
    if (!m_list->storeShownRecord())
        return;
    m_slots->clearCanvases();
    ImagenesLista(Variables::mCurrentPacienteID, QString());
    const QString searchText = Buscar::ask(window()).startText();
    if (!searchText.isEmpty())
        ImagenesLista(Variables::mCurrentPacienteID, searchText);
}

void ImagenesPage::ImagenesEliminar()
{
    if (m_imgID->text().isEmpty()) {
        platform::dialogs().MsgBox(QStringLiteral("Antes de continuar, selecciona una documanto con imágenes."));
        return;
    }
    const QString id = m_imgID->text();
    if (!DeleteConfirmation::askAndDelete(QStringLiteral("¿Deseas eliminar el documento con imágenes seleccionado"),
                                          QStringLiteral("Eate documento con imágenes se eliminara permanentemente."),
                                          QStringLiteral("Error al eliminar el documento con imágenes: "), [this, id] {
                                              m_panel.state().mCurrentImagenesID = id;
                                              // After the saves of it still on their way.
                                              return storeWhileWindowDraws(app().QelDB, [id] {
                                                  return app().QelDB.EliminarImagenes(id);
                                              });
                                          }))
        return;
    // Pictures still on their way to the report go nowhere: a report made later may get its key.
    dropPictureStores(id, -1);
    // The next report shows; with none left nothing can be typed into the emptied page.
    ImagenesLista(Variables::mCurrentPacienteID, QString());
    ImagenesLimpiar();
    m_list->selectRowInPlaceOfRemoved();
    if (m_list->selectedRow() < 0)
        ImagenesActivar(false);
}

void ImagenesPage::ImagenesLimpiar()
{
    m_imgID->clear();
    m_imgIDn.clear();
    Variables::img_creacion.clear();
    m_shownDate.clear();
    for (QLineEdit* name : m_names)
        name->clear();
    m_texts.clear();
    // A template chosen for one report is no choice for the next; its key goes without putting
    // any text in.
    m_templatePicker->setCurrentIndex(-1);
    {
        const QSignalBlocker quiet(m_templateKey);
        m_templateKey->clear();
    }
    for (int slot = 0; slot < SlotCount; ++slot) {
        picture(slot) = SlotPicture();
        m_newNames[slot].reset();
        m_displayedBytes[slot].clear();
        m_awaitedLength[slot] = 0;
        m_noPictureLength[slot] = 0;
    }
    m_row->cancel();
    m_readAfterSaves.clear();
    m_typing->drop();
    m_pictures->cancel();
    m_whenPicturesRead = {};
    m_whenReportGone = {};
    m_slots->clearCanvases();
    const QImage placeholder = Pictures::soltar().toImage();
    for (PictureCanvas* thumbnail : m_thumbnails)
        thumbnail->showPicture(placeholder);
    m_captures->clear();
    m_previewName->clear();
    m_preview->showPicture(QImage());
    m_zoom->showPicture(QImage());
    m_list->clearFocusElsewhereIn(window());
}

void ImagenesPage::ImagenesActivar(bool enabled)
{
    m_typedDate->setEnabled(enabled);
    m_title->setEnabled(enabled);
    m_templatePicker->setEnabled(enabled);
    for (PickListCombo* diagnosis : m_diagnosisBoxes)
        diagnosis->setEnabled(enabled);
    for (SegmentedControl* selector : m_selector)
        selector->setEnabled(enabled);
    m_layoutSelector->setEnabled(enabled);
    m_subPages->setEnabled(enabled);
    m_datePickerHost->setEnabled(enabled);
    m_datePickerHost->setVisible(enabled);
}

void ImagenesPage::SegmentedControlImagenes_Action(int segment)
{
    if (segment >= 0 && segment < int(SubPageOfSegment.size()))
        showSubPage(SubPageOfSegment[segment]);
}

void ImagenesPage::showSubPage(int page)
{
    m_subPages->setCurrentIndex(page);
    const auto segment = std::find(SubPageOfSegment.begin(), SubPageOfSegment.end(), page);
    if (segment != SubPageOfSegment.end()) {
        for (SegmentedControl* selector : m_selector)
            selector->select(int(segment - SubPageOfSegment.begin()));
    }
    showZoom();
}

void ImagenesPage::chooseSlot(int slot)
{
    if (slot == m_chosenSlot)
        return;
    m_comments[m_chosenSlot]->hide();
    m_chosenSlot = slot;
    m_comments[slot]->show();
}

// Decoded only while it is seen: the picture may be large.
void ImagenesPage::showZoom()
{
    if (m_subPages->currentIndex() != ZoomSubPage)
        return;
    const SlotPicture& chosen = picture(m_chosenSlot);
    m_zoom->showPicture(chosen.holdsPicture() ? PictureDecoder::jpegWithin(chosen.jpeg, m_zoom->size()) : QImage());
}

void ImagenesPage::TextFieldPl_TextChange()
{
    TemplatePicker::replaceTexts(m_templateKey->text(), m_title, m_content);
}

void ImagenesPage::img_creacion_SelChange()
{
    const QDate date = DayFirstDate::read(m_typedDate->text());
    if (date.isValid())
        Variables::img_creacion = date.toString(SqlDate);
}
