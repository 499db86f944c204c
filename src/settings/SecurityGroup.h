#pragma once

#include <QGroupBox>

#include <functional>

class Panel;
class QLineEdit;
namespace CredentialChange {
struct Outcome;
}

// The account page's "Seguridad:" group: changing the sign-in name or password of the user the
// shown physician profile belongs to, the backup and the creation of new users.
class SecurityGroup : public QGroupBox {
    Q_OBJECT
public:
    // `userKey` gives the key of the user whose credentials change.
    SecurityGroup(Panel& panel, std::function<QString()> userKey, QWidget* parent = nullptr);

    void PushButton14_Action(); // "Cambiar contraseña"
    void PushButton15_Action(); // "Cambiar usuario"
    void CopiaSeguridad_Action();
    void PushButton17_Action(); // "Nuevo usuario"

private:
    // Shows the outcome; a change ends the session so the user signs in with the new credentials.
    void conclude(const CredentialChange::Outcome& outcome);

    Panel& m_panel;
    std::function<QString()> m_userKey;
    QLineEdit* m_user;
    QLineEdit* m_currentPassword;
    QLineEdit* m_newPassword;
    QLineEdit* m_confirmation;
};
