#pragma once

#include "history/FieldGroup.h"
#include "settings/SettingsPage.h"

class IconButton;
class Panel;
class QCheckBox;
class QLineEdit;
class SegmentedControl;

// The preferences page: the capture application the imaging page launches and whether printouts
// show the print dialog first. It also keeps the account's print type, which no page shows.
class PreferenciasPage : public SettingsPage {
    Q_OBJECT
public:
    // Where the page's "Guardar y regresar" icon leads: the page that opened it.
    enum class ReturnTo { Pacientes, Imagenes };

    explicit PreferenciasPage(Panel& panel, QWidget* parent = nullptr);

    void showReturnIcon(ReturnTo page);
    // Fills the capture application's field from the database, each time the page is shown.
    void loadCaptureApplication();
    // Stores the capture application's name when it was changed since the field was filled.
    bool storeShown() override;
    // Whether printouts show the print dialog first.
    bool showsPrintDialog() const;

    // Selects the print type's segment: 0 none, 1 "Normal", 2 "Personalizado"; others change nothing.
    void showPrintType(int printType);

    void CheckBoxImpresion_Open();
    void CheckBoxImpresion_Action();
    void CanvasApp1_MouseDown();
    void CanvasApp2_MouseDown();
    void SegmentedControlImpresion_Action();

private:
    // Stores the capture application's name as typed; false, with the failure shown, when it cannot.
    bool saveCaptureApplication();

    Panel& m_panel;
    QLineEdit* m_captureApplication;
    FieldGroup m_captureColumn; // the capture application's name and its column
    IconButton* m_returnToPatients;
    IconButton* m_returnToImaging;
    QCheckBox* m_printDialog;
    SegmentedControl* m_printType;
};
