#pragma once

#include "app/SignIn.h"

#include <QUrl>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QelDatabase;

// The sign-in window: user name, password, and the help and remote-support links whose addresses
// come from the settings "links/help" and "links/remoteSupport".
class Login : public QWidget {
    Q_OBJECT
public:
    using SignedInHandler = std::function<void(const SignedInUser&)>;

    // `onSignedIn` runs after a successful sign-in, once the shared globals hold the profile;
    // it opens the main window, which closes this one.
    Login(QelDatabase& database, SignedInHandler onSignedIn, QWidget* parent = nullptr);

private:
    // A link to the address in the setting `settingKey`; hidden when none is configured.
    QPushButton* makeLinkButton(const QString& name, const QString& caption, const QUrl& address);
    void signIn();

    QelDatabase& m_database;
    SignedInHandler m_onSignedIn;
    QLineEdit* m_usuario;
    QLineEdit* m_password;
};
