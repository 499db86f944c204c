/*
 * Builds the credential form and its buttons, and passes the work behind each button to other
 * classes. The two credential handlers read the fields at the moment of the click, hand the texts
 * to CredentialChange and give its outcome to conclude, which reports it and closes the panel
 * after a change. The user key is asked for anew at each click, so it is the one valid then and
 * not the one from when the group was built.
 */
#include "settings/SecurityGroup.h"

#include "app/App.h"
#include "app/NuevoUsuario.h"
#include "database/Respaldo.h"
#include "mainwindow/Panel.h"
#include "platform/Dialogs.h"
#include "settings/CredentialChange.h"
#include "settings/CuentaPage.h"
#include "settings/SettingsControls.h"
#include "widgets/SecondaryWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(objectName);
    return made;
}

} // namespace

// `panel` is kept by reference and used by the click handlers, so it must outlive this group.
SecurityGroup::SecurityGroup(Panel& panel, std::function<QString()> userKey, QWidget* parent)
    : QGroupBox(parent)
    , m_panel(panel)
    , m_userKey(std::move(userKey))
{
    setObjectName(QStringLiteral("GroupBox1"));
    m_user = SettingsControls::textField(QStringLiteral("TextUser"), this);
    m_currentPassword = SettingsControls::textField(QStringLiteral("TextPass1"), this);
    m_newPassword = SettingsControls::textField(QStringLiteral("TextPass2"), this);
    m_confirmation = SettingsControls::textField(QStringLiteral("TextPass3"), this);
    // The user name stays readable; only the three password fields hide what is typed.
    for (QLineEdit* masked : {m_currentPassword, m_newPassword, m_confirmation})
        masked->setEchoMode(QLineEdit::Password);

    QPushButton* changePassword = button(QStringLiteral("PushButton14"), QStringLiteral("Cambiar contraseña"), this);
    QPushButton* changeUser = button(QStringLiteral("PushButton15"), QStringLiteral("Cambiar usuario"), this);
    QPushButton* backup = button(QStringLiteral("CopiaSeguridad"), QStringLiteral("Copia de seguridad"), this);
    QPushButton* newUser = button(QStringLiteral("PushButton17"), QStringLiteral("Nuevo usuario"), this);
    connect(changePassword, &QPushButton::clicked, this, &SecurityGroup::PushButton14_Action);
    connect(changeUser, &QPushButton::clicked, this, &SecurityGroup::PushButton15_Action);
    connect(backup, &QPushButton::clicked, this, &SecurityGroup::CopiaSeguridad_Action);
    connect(newUser, &QPushButton::clicked, this, &SecurityGroup::PushButton17_Action);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 16, 30, 16);
    // The fields already exist as children of this group; the helper makes only the caption and
    // puts the field below it.
    const auto addField = [this, layout](const char* captionName, const char* caption, QLineEdit* field) {
        SettingsControls::addCaptionedField(layout, captionName, caption, field, this);
    };
    addField("Label94", "Usuario:", m_user);
    addField("Label60", "Contraseña actual:", m_currentPassword);
    addField("Label64", "Contraseña nueva:", m_newPassword);
    addField("Label61", "Confirmar la nueva contraseña:", m_confirmation);
    layout->addSpacing(12);
    auto* changes = new QHBoxLayout;
    changes->addWidget(changePassword);
    changes->addWidget(changeUser);
    layout->addLayout(changes);
    layout->addSpacing(24);
    layout->addWidget(backup);
    layout->addSpacing(12);
    layout->addWidget(newUser);
    layout->addStretch(1);
}

void SecurityGroup::PushButton14_Action()
{
    conclude(CredentialChange::changePassword(
        app().QelDB, m_userKey(), m_currentPassword->text(), m_newPassword->text(), m_confirmation->text()));
}

void SecurityGroup::PushButton15_Action()
{
    // The current password field serves both changes. The new password and its confirmation play
    // no part in a change of name.
    conclude(CredentialChange::changeUserName(app().QelDB, m_userKey(), m_user->text(), m_currentPassword->text()));
}

void SecurityGroup::conclude(const CredentialChange::Outcome& outcome)
{
    // A refused change ends with the message: the panel stays open with the typed texts, so the
    // user can correct them and try again.
    platform::dialogs().MsgBox(outcome.message);
    if (outcome.changed)
        m_panel.close();
}

void SecurityGroup::CopiaSeguridad_Action()
{
    SecondaryWindow::centreOver(&Respaldo::showShared(app().QelDB), &m_panel);
}

void SecurityGroup::PushButton17_Action()
{
    // Each click makes a new window, so the connection below is made once per window and one
    // created user is never reported twice to the page.
    auto* window = new NuevoUsuario(app().QelDB, &m_panel);
    // The new physician is offered in the account page's chooser at once.
    connect(window, &NuevoUsuario::userCreated, &m_panel.cuenta(), &CuentaPage::PopupMenuMedico_Open);
    SecondaryWindow::showOver(window, &m_panel);
}
