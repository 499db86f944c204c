#pragma once

#include "history/FieldGroup.h"
#include "settings/SettingsPage.h"

#include <functional>

class CustomRecordLinks;
class Panel;
class QComboBox;
class QLineEdit;
class RecordSet;
class SegmentedControl;

// The physician's details as the account page shows them, saved or not: what printouts put
// under the physician's name.
struct ShownPhysician {
    QString nombre;
    QString cedulas;
    QString especialidad;
    QString certificado;
    QString universidad;
};

// The account page: one physician profile with its details, the specialty that shapes the other
// pages, the sign-in credentials of the profile's user and the custom record's set-up links.
class CuentaPage : public SettingsPage {
    Q_OBJECT
public:
    explicit CuentaPage(Panel& panel, QWidget* parent = nullptr);

    // Shows the profile `id` (the one in use) and makes its specialty the one in use.
    void CuentaMostrar(const QString& id);
    // Writes the six details into the profile in use; false, with the failure shown and the
    // typed details kept, when it cannot.
    bool CuentaGuardar();
    // Writes the details changed since the profile was shown, as CuentaGuardar writes them.
    bool storeShown() override;

    void PopupMenuMedico_Open();
    void PopupMenuMedico_Change(int row);
    void Canvas109_MouseDown();
    void Canvas15_MouseDown();
    void SegmentedControlEspecialidad_Action();

    // Selects the segment of specialty `code`; 0 selects none and codes outside 1 to 6 change nothing.
    void showSpecialty(int code);

    ShownPhysician shownPhysician() const;
    CustomRecordLinks& customRecordLinks() const { return *m_links; }

signals:
    // The name of the physician now in use, for the labels that show it.
    void physicianNameChanged(const QString& name);

private:
    QWidget* buildProfileColumn();
    // Writes the details through `assign` into the profile in use, then shows it again and lists
    // its name; false, with the failure shown and the typed details kept, when it cannot.
    bool storeDetails(const std::function<void(RecordSet&)>& assign);

    Panel& m_panel;
    QComboBox* m_medicos;
    QLineEdit* m_userKey;
    QLineEdit* m_nombre;
    QLineEdit* m_cedulas;
    QLineEdit* m_especialidad;
    QLineEdit* m_certificado;
    QLineEdit* m_universidad;
    QLineEdit* m_movil;
    FieldGroup m_details; // the six details and their columns
    SegmentedControl* m_specialty;
    CustomRecordLinks* m_links;
};
