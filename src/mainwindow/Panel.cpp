/*
 * Assembles the main window from its pages, toolbar and menu, and controls moves between pages. A
 * move goes through showPage, which stores the page being left before it switches; the container's
 * change signal then applies the specialty layout and updates the overlay. Pages receive a
 * reference to this window and reach the shared state, and one another, through it. Closing begins
 * with the same store, then deals with the other windows and the background writes, and closes the
 * database last.
 */
#include "mainwindow/Panel.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Variables.h"
#include "app/WebLinks.h"
#include "documents/DocumentosPage.h"
#include "gallery/GaleriaPage.h"
#include "history/HistoriaClinicaPage.h"
#include "imaging/ImagenesPage.h"
#include "mainwindow/AboutPanel.h"
#include "mainwindow/EmptyStateOverlay.h"
#include "mainwindow/HandedOverWrites.h"
#include "mainwindow/LockNotice.h"
#include "mainwindow/PageIndex.h"
#include "mainwindow/PageStack.h"
#include "mainwindow/PageTitle.h"
#include "mainwindow/PatientRecordPage.h"
#include "mainwindow/SubNavigation.h"
#include "mainwindow/WindowPage.h"
#include "notes/NotasPage.h"
#include "patients/PacientesPage.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "prescriptions/CatalogoPage.h"
#include "prescriptions/RecetasPage.h"
#include "settings/CentroPage.h"
#include "settings/ConfigurarImpresion.h"
#include "settings/CuentaPage.h"
#include "settings/PreferenciasPage.h"
#include "widgets/FocusFollowingScrollArea.h"
#include "widgets/ScreenFit.h"
#include "widgets/SecondaryWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

Panel::Panel(QWidget* parent)
    : QMainWindow(parent)
    , m_pages(new PageStack(this))
{
    setObjectName(QStringLiteral("Panel"));
    setWindowTitle(QStringLiteral("Sanvora Solstra"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_pages->setObjectName(QStringLiteral("PagePanelInicio"));
    // A page larger than the room the screen leaves scrolls, its controls where they stand.
    auto* room = new FocusFollowingScrollArea(this);
    room->setObjectName(QStringLiteral("PageRoom"));
    room->setWidget(m_pages);
    setCentralWidget(room);
    buildPages();
    // Connected only once the pages are in: adding the first page already emits currentChanged,
    // and the handler uses m_canvas20, which does not exist until further down.
    connect(m_pages, &QStackedWidget::currentChanged, this, &Panel::PagePanelInicio_Change);
    buildToolbar();
    buildMenu();
    m_canvas20 = new EmptyStateOverlay(this);
    auto* lockNotice = new LockNotice(this);
    // The database object keeps this callback; the QPointer reads null once the notice is
    // destroyed with the window, so a later call does nothing.
    app().QelDB.setLockNotice([lockNotice = QPointer<LockNotice>(lockNotice)](const QString& text) {
        if (lockNotice)
            lockNotice->tell(text);
    });
    // Needs the pages and the overlay to exist already. It gets showPage as a function, so its
    // page changes also store the page being left.
    m_subNavigation = new SubNavigation(
        {m_pacientes, m_historia, m_notas, m_recetas, m_imagenes}, m_state, *m_canvas20,
        [this](int page, const std::function<void()>& prepare) { return showPage(page, prepare); }, this);
    // The design size, grown so that no page needs to scroll where the screen has the room; the
    // screen's available area bounds it as the window shows.
    QSize pagesNeed(1238, 714);
    // Width and height grow separately: a page needing 1300 x 600 turns 1238 x 714 into 1300 x
    // 714.
    for (const WindowPage* page : std::as_const(m_windowPages))
        pagesNeed = pagesNeed.expandedTo(page->minimumSizeHint());
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // resize sets the size of the whole window, while pagesNeed covers only the pages, so the menu
    // bar and toolbar heights and room for a vertical scroll bar are added.
    resize(pagesNeed + QSize(scrollBar, menuBar()->sizeHint().height() + m_toolbar->sizeHint().height()));
    ScreenFit::keep(this);
    Event_Open();
}

void Panel::showPatientInHeaders(const QString& key, const QString& surnames, const QString& givenNames)
{
    // The four headers change together, whichever page is showing, so none of them goes on naming
    // the previous patient.
    for (PatientRecordPage* page : std::initializer_list<PatientRecordPage*>{m_historia, m_notas, m_recetas, m_imagenes})
        page->showPatient(key, surnames, givenNames);
}

// Creation order matters only for the connections, whose two ends must both exist; the position in
// the container comes from the array at the end.
void Panel::buildPages()
{
    m_pacientes = new PacientesPage(*this, m_pages);
    m_historia = new HistoriaClinicaPage(*this, m_pages);
    connect(m_pacientes, &PacientesPage::sheetEnabled, m_historia, &HistoriaClinicaPage::enableAttachmentExports);
    m_notas = new NotasPage(*this, m_pages);
    m_recetas = new RecetasPage(*this, m_pages);
    m_imagenes = new ImagenesPage(*this, m_pages);
    m_historia->addPatientHeader({QStringLiteral("PacienteFolio"), QStringLiteral("Paciente3"), QStringLiteral("Paciente4")});
    m_notas->addPatientHeader({QStringLiteral("PacienteFolio2"), QStringLiteral("Paciente5"), QStringLiteral("Paciente6")});
    m_recetas->addPatientHeader({QStringLiteral("PacienteFolio5"), QStringLiteral("Paciente7"), QStringLiteral("Paciente8")});
    m_imagenes->addPatientHeader({QStringLiteral("PacienteFolio6"), QStringLiteral("Paciente9"), QStringLiteral("Paciente10")});
    m_cuenta = new CuentaPage(*this, m_pages);
    connect(m_cuenta, &CuentaPage::physicianNameChanged, m_pacientes, &PacientesPage::showPhysicianName);
    m_centro = new CentroPage(*this, m_pages);
    connect(m_centro, &CentroPage::prescriptionPaperChooserShown, m_recetas, &RecetasPage::showPaperChooser);
    m_preferencias = new PreferenciasPage(*this, m_pages);
    m_documentos = new DocumentosPage(*this, m_pages);
    connect(m_centro, &CentroPage::documentPaperChooserShown, m_documentos, &DocumentosPage::showPaperChooser);
    m_galeria = new GaleriaPage(*this, m_pages);
    m_catalogo = new CatalogoPage(*this, m_pages);
    // Pages whose features have no controls of their own yet keep their title.
    const auto placeholder = [this](const char* name, const char* title) {
        return PageTitle::titledPage(QLatin1String(name), QString::fromUtf8(title), m_pages);
    };
    // The place in this array becomes the page's index in the container, so it must match
    // PageIndex: m_documentos is the seventh entry and gets index 6, which is
    // PageIndex::Documentos. A new page needs its entry in both, at the same place.
    WindowPage* const pages[] = {
        m_pacientes, m_historia, m_notas, m_recetas, m_imagenes,
        placeholder("PageOdontograma", "Odontograma"), m_documentos,
        m_galeria, placeholder("PageNotasMedicas", "Notas medicas"),
        m_catalogo, m_cuenta, m_centro, placeholder("PageOpciones", ""),
        m_preferencias, placeholder("PageVacia", ""),
    };
    for (WindowPage* page : pages) {
        m_pages->addWidget(page);
        // Kept parallel to the container, so that storeShownPage can look a page up by the
        // container's current index.
        m_windowPages.append(page);
    }
    // Compares only the number of pages; two entries in swapped places would pass.
    Q_ASSERT(m_pages->count() == PageIndex::Count);
}

void Panel::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Menu"));
    m_toolbar->setObjectName(QStringLiteral("Menu"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(30, 30));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Item {
        const char* name;
        const char* caption;
        const QPixmap& icon;
        bool available; // the feature behind the item is there
    };
    const Item items[] = {
        {"Pacientes", "Pacientes", Pictures::if_avatar_1814089(), true},
        {"Centro", "Centro", Pictures::lista_c(), true},
        {"Cuenta", "Cuenta", Pictures::People2(), true},
        {"Documentos", "Documentos", Pictures::doc_new(), true},
        {"Galeria", "Galería", Pictures::folder_foto(), true},
        {"ImpConfig", "Impresión", Pictures::imprimir_c(), true},
        {"Ayuda", "Ayuda", Pictures::if_question_1814114(), !WebLinks::help().isEmpty()},
    };
    for (const Item& item : items) {
        QAction* action = m_toolbar->addAction(QIcon(item.icon), QString::fromUtf8(item.caption));
        const QString name = QLatin1String(item.name);
        action->setObjectName(name);
        action->setToolTip(QString::fromUtf8(item.caption));
        action->setEnabled(item.available);
        // The name is captured by value because the local ends with each round. Menu_Action tells
        // the items apart by it alone, so renaming an item here means renaming its branch there.
        connect(action, &QAction::triggered, this, [this, name] { Menu_Action(name); });
    }
}

void Panel::buildMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("Sanvora Solstra"));
    QAction* about = menu->addAction(QStringLiteral("Acerca de Sanvora Solstra"));
    about->setObjectName(QStringLiteral("AcercaDe"));
    connect(about, &QAction::triggered, this, [this] { SecondaryWindow::showOver(new AboutPanel, this); });
    QAction* quit = menu->addAction(QStringLiteral("Salir"));
    quit->setObjectName(QStringLiteral("Salir"));
    quit->setShortcut(QKeySequence::Quit);
    // Goes through closeEvent, so a store that fails can still stop the exit.
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

// Loads what the pages need of the physician profile and the practice's settings.
void Panel::Event_Open()
{
    App& application = app();
    ObtenerConfig(QStringLiteral("1"));
    // When no row is found, here or for the account below, the application's values stay as they
    // were.
    if (std::optional<RecordSet> profile = application.QelDB.BuscarMedico(Variables::MedicoID))
        application.Especialidad = int(profile->Integer(QStringLiteral("med_especialidad_sistema")));
    if (std::optional<RecordSet> account = application.QelDB.BuscarUsuarioID(QStringLiteral("2"))) {
        application.Tipo_impresion = int(account->Integer(QStringLiteral("config5")));
        application.ImpresionReceta_nombre = account->Text(QStringLiteral("config4"));
    }
    m_cuenta->CuentaMostrar(Variables::MedicoID);
    m_centro->CentroMostrar(QStringLiteral("1"));
    m_pacientes->windowOpened();
}

void Panel::Menu_Action(const QString& item)
{
    if (item == QLatin1String("Pacientes")) {
        // If the page shown cannot be stored, the list is not reloaded, the patient is not cleared
        // and the patient labels keep their state.
        if (!showPage(PageIndex::Pacientes))
            return;
        m_pacientes->PacientesLista(PatientListStatements::all());
        m_pacientes->PacientesLimpiar();
        // No patient is chosen after the clearing, so the labels leading to a patient's pages are
        // switched off.
        m_subNavigation->setPatientLabelsEnabled(false);
    } else if (item == QLatin1String("Centro")) {
        if (showPage(PageIndex::Centro))
            m_centro->CentroMostrar(QStringLiteral("1"));
    } else if (item == QLatin1String("Documentos")) {
        m_documentos->DocumentosAbrir();
    } else if (item == QLatin1String("Galeria")) {
        m_galeria->GaleriaAbrir();
    } else if (item == QLatin1String("Cuenta")) {
        // Shown without a reload here, unlike Centro; Event_Open filled it when the window was
        // built.
        showPage(PageIndex::Cuenta);
    } else if (item == QLatin1String("ImpConfig")) {
        // A new window on every use; it is shown without waiting and lives until it is closed.
        auto* window = new ConfigurarImpresion(this);
        window->Mostrar();
        SecondaryWindow::showOver(window, this);
    } else if (item == QLatin1String("Ayuda")) {
        if (!platform::desktop().openUrl(WebLinks::help()))
            platform::dialogs().MsgBox(QStringLiteral("No se pudo abrir la dirección: ") + WebLinks::help().toDisplayString());
    }
}

void Panel::ObtenerConfig(const QString& id)
{
    m_printSettings.load(app().QelDB, id);
}

void Panel::Especialidades()
{
    m_specialtyLayout.apply(app().Especialidad);
}

bool Panel::showPage(int page, const std::function<void()>& prepare)
{
    if (!storeShownPage())
        return false;
    // Runs between the store and the switch. When `page` is the one already shown, preparing it
    // earlier would replace its contents before they were stored.
    if (prepare)
        prepare();
    // Choosing the index already shown emits no currentChanged, so reloading a page this way does
    // not run PagePanelInicio_Change.
    m_pages->setCurrentIndex(page);
    return true;
}

bool Panel::storeShownPage()
{
    // The index is valid from buildPages on, as adding the first page makes it current.
    return m_windowPages.at(m_pages->currentIndex())->storeShown();
}

// Every change of page lays the window out for the specialty in use.
void Panel::PagePanelInicio_Change(int page)
{
    Especialidades();
    // Documentos counts as a patient page for the overlay too, so a requested picture is hidden on
    // the other pages and returns on either of these two.
    m_canvas20->followPage(page == PageIndex::Pacientes || page == PageIndex::Documentos);
    if (page == PageIndex::Preferencias)
        m_preferencias->loadCaptureApplication();
}

// Closing the main window ends the session. What the page shown holds is stored first, as
// leaving the page would store it, and every other window stores what it holds as its own close
// does; only then does the database close and the application quit. A store that fails (the
// page's or a window's) has said why; the page and the windows keep their edits, and the session
// goes on.
void Panel::closeEvent(QCloseEvent* event)
{
    // The page goes first; if it refuses, no other window is asked to close.
    if (!storeShownPage() || !closeOtherWindows()) {
        event->ignore();
        return;
    }
    // Checked after the stores above, because those may themselves hand writes over to the
    // background.
    if (!HandedOverWrites::settled(*this)) {
        event->ignore();
        return;
    }
    // The window goes at once; pictures still being taken then go into their records before the
    // practice closes. One refused brings the window back, its page saying why.
    hide();
    if (!HandedOverWrites::picturesStored(*this)) {
        show();
        event->ignore();
        return;
    }
    // Comes after the last wait, since pending writes still need the open database.
    app().QelDB.Close();
    event->accept();
    QApplication::quit();
}

bool Panel::closeOtherWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Stops at the first refusal: if the second of three windows refuses, the first is already
    // closed and the third is never asked. Hidden windows count as done, and this window is passed
    // over because it is the one being closed.
    return std::all_of(windows.begin(), windows.end(),
                       [this](QWidget* window) { return window == this || !window->isVisible() || window->close(); });
}
