#pragma once

#include "mainwindow/PanelState.h"

#include <QMainWindow>

class EmptyStateOverlay;
class HistoriaClinicaPage;
class ImagenesPage;
class NotasPage;
class PacientesPage;
class QStackedWidget;
class QToolBar;
class RecetasPage;
class SubNavigation;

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
    ImagenesPage& imagenes() const { return *m_imagenes; }

    // The toolbar's handler, by item name ("Pacientes", "Centro", "Cuenta", …).
    void Menu_Action(const QString& item);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPages();
    void buildToolbar();
    void buildMenu();
    void Event_Open();

    PanelState m_state;
    QStackedWidget* m_pages;
    PacientesPage* m_pacientes = nullptr;
    HistoriaClinicaPage* m_historia = nullptr;
    NotasPage* m_notas = nullptr;
    RecetasPage* m_recetas = nullptr;
    ImagenesPage* m_imagenes = nullptr;
    EmptyStateOverlay* m_canvas20 = nullptr;
    SubNavigation* m_subNavigation = nullptr;
    QToolBar* m_toolbar = nullptr;
};
