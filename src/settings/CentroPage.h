#pragma once

#include "history/FieldGroup.h"
#include "settings/SettingsPage.h"

#include <array>
#include <functional>

class LogoCanvas;
class Panel;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class RecordSet;

// The practice's details as the practice page shows them, saved or not: what printouts put in
// their header and footer.
struct ShownPractice {
    QString nombre;
    QString slogan;
    QString direccion;
    QString telefonos;
    QString email;
    QString horarios;
    QString web;
};

// The practice page: the practice's details, its letterhead mode, the prescription layout and
// the header logos. Showing it is also when the window takes the practice's letterhead mode and
// pictures into the values every printout reads.
class CentroPage : public SettingsPage {
    Q_OBJECT
public:
    static constexpr int LogoCount = 3; // left header logo, right header logo, central picture

    explicit CentroPage(Panel& panel, QWidget* parent = nullptr);

    // Shows practice row `key` and mirrors the specialty, print type and prescription layout in use
    // into their selectors.
    void CentroMostrar(const QString& key);
    // Writes the seven text fields into the practice row and shows it again; false, with the failure
    // shown and the typed text kept, when it cannot.
    bool CentroGuardar();
    // Writes the text fields changed since the practice was shown, as CentroGuardar writes them.
    bool storeShown() override;

    ShownPractice shownPractice() const;

    void RadioButton1_Action();
    void PopupMenuRN_Change(int index);
    void PushButton19_Action();
    void Canvas16_MouseDown();
    // The handlers of each logo's canvas and buttons, `logo` counting from 0.
    void Logo_DropObject(int logo, const QString& path);
    void CentroInsertarLogo_Action(int logo);
    void CentroEliminarLogo_Action(int logo);

signals:
    // Whether the prescriptions' paper chooser is offered: whenever the layout code in use, shown
    // or just chosen, leaves a prescription's paper to it.
    void prescriptionPaperChooserShown(bool shown);
    // Whether the documents' paper chooser is offered: whenever the layout code in use, shown or
    // just chosen, leaves a free document's paper to it.
    void documentPaperChooserShown(bool shown);

private:
    QWidget* buildDetails();
    QWidget* buildPrintFormat();
    QWidget* buildLogo(int logo);
    void buildCentralPicture();

    void showLayoutCode(const QString& code);
    // Offers the paper choosers of the prescriptions and documents pages where `code` leaves
    // the paper to them.
    void showPaperChoosers(const QString& code);
    void showLetterheadMode(const QString& mode);
    void showLogos(const RecordSet& practice);
    // Takes the stored pictures again, leaving the text fields as typed.
    void reloadLogos();
    // Writes the text fields through `assign` into the practice row and shows it again; false,
    // with the failure shown and the typed text kept, when it cannot.
    bool storeDetails(const std::function<void(RecordSet&)>& assign);

    Panel& m_panel;
    QLineEdit* m_nombre;
    QLineEdit* m_slogan;
    QLineEdit* m_direccion;
    QLineEdit* m_telefonos;
    QLineEdit* m_email;
    QLineEdit* m_horarios;
    QLineEdit* m_web;
    FieldGroup m_details; // the seven text fields and their columns
    QButtonGroup* m_letterhead;
    QComboBox* m_layout;
    std::array<LogoCanvas*, LogoCount> m_logos{};
};
