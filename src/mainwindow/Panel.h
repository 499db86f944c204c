#pragma once

#include "mainwindow/PanelState.h"
#include "settings/PrintSettings.h"
#include "settings/SpecialtyTable.h"

#include <QMainWindow>
#include <functional>

class CatalogoPage;
class CentroPage;
class CuentaPage;
class DocumentosPage;
class GaleriaPage;
class EmptyStateOverlay;
class HistoriaClinicaPage;
class ImagenesPage;
class NotasPage;
class PacientesPage;
class PreferenciasPage;
class QStackedWidget;
class QToolBar;
class RecetasPage;
class SubNavigation;
class WindowPage;

// The main window: the toolbar, the page container of every feature page, the sub-navigation
// between the current patient's pages and the window state those pages share.
class Panel : public QMainWindow {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    QStackedWidget* PagePanelInicio() const { return m_pages; }
    PanelState& state() { return m_state; }
    SubNavigation& subNavigation() const { return *m_subNavigation; }
    EmptyStateOverlay& Canvas20() const { return *m_canvas20; }
    QToolBar* toolbar() const { return m_toolbar; }

    PacientesPage& pacientes() const { return *m_pacientes; }
    HistoriaClinicaPage& historia() const { return *m_historia; }
    NotasPage& notas() const { return *m_notas; }
    RecetasPage& recetas() const { return *m_recetas; }
    CatalogoPage& catalogo() const { return *m_catalogo; }
    ImagenesPage& imagenes() const { return *m_imagenes; }
    CuentaPage& cuenta() const { return *m_cuenta; }
    CentroPage& centro() const { return *m_centro; }
    PreferenciasPage& preferencias() const { return *m_preferencias; }
    DocumentosPage& documentos() const { return *m_documentos; }
    GaleriaPage& galeria() const { return *m_galeria; }

    // The print settings of the last ObtenerConfig.
    const PrintSettings& printSettings() const { return m_printSettings; }
    // Reads the print settings of `config` row `id` again, before a printout that places its items by them.
    void ObtenerConfig(const QString& id);

    // What each specialty does to the pages' controls: the layout that Especialidades applies at
    // every change of page, and what choosing a specialty on the account page prepares at once.
    SpecialtyTable& specialtyLayout() { return m_specialtyLayout; }
    SpecialtyTable& specialtyChoice() { return m_specialtyChoice; }
    // Applies the layout of the specialty in use.
    void Especialidades();

    // Shows the patient's folio and names in the headers of the clinical-history, note,
    // prescription and imaging pages.
    void showPatientInHeaders(const QString& key, const QString& surnames, const QString& givenNames);

    // The toolbar's handler, by item name ("Pacientes", "Centro", "Cuenta", …).
    void Menu_Action(const QString& item);

    // The one way the window changes its page. The page shown stores what it holds first (a
    // record of the current patient, a document, a picture of the gallery, a drug of the
    // catalogue or a settings page); when that fails it has said why, the page stays as it is
    // with what was typed, and false comes back. `prepare` then readies `page` before it shows;
    // `page` may be the one shown, which reloads it.
    bool showPage(int page, const std::function<void()>& prepare = {});

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPages();
    void buildToolbar();
    void buildMenu();
    void Event_Open();
    void PagePanelInicio_Change(int page);
    bool storeShownPage();
    // Closes every other window shown, each storing what it holds as its own close does; false
    // when one refused, having said why, and stays open with its edits.
    bool closeOtherWindows();

    PanelState m_state;
    QStackedWidget* m_pages;
    PacientesPage* m_pacientes = nullptr;
    HistoriaClinicaPage* m_historia = nullptr;
    NotasPage* m_notas = nullptr;
    RecetasPage* m_recetas = nullptr;
    CatalogoPage* m_catalogo = nullptr;
    ImagenesPage* m_imagenes = nullptr;
    CuentaPage* m_cuenta = nullptr;
    CentroPage* m_centro = nullptr;
    PreferenciasPage* m_preferencias = nullptr;
    DocumentosPage* m_documentos = nullptr;
    GaleriaPage* m_galeria = nullptr;
    PrintSettings m_printSettings;
    SpecialtyTable m_specialtyLayout;
    SpecialtyTable m_specialtyChoice;
    QList<WindowPage*> m_windowPages; // in the order of PagePanelInicio
    EmptyStateOverlay* m_canvas20 = nullptr;
    SubNavigation* m_subNavigation = nullptr;
    QToolBar* m_toolbar = nullptr;
};
