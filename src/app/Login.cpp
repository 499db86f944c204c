/*
 * Builds the sign-in window and turns a valid user name and password into a signed-in user. Return
 * in either field and the button all lead to signIn, which has SignIn::check test the texts
 * against the database, stores the profile in the shared Variables and then calls the handler
 * given to the constructor. The database is held by reference and so must outlive the window.
 */
#include "app/Login.h"

#include "app/Variables.h"
#include "app/WebLinks.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

Login::Login(QelDatabase& database, SignedInHandler onSignedIn, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_database(database)
    , m_onSignedIn(std::move(onSignedIn))
{
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Sanvora Solstra"));

    m_usuario = new QLineEdit(this);
    m_usuario->setObjectName(QStringLiteral("usuario"));
    connect(m_usuario, &QLineEdit::returnPressed, this, &Login::signIn);

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    connect(m_password, &QLineEdit::returnPressed, this, &Login::signIn);

    auto* iniciar = new QPushButton(QStringLiteral("Iniciar sesión"), this);
    iniciar->setObjectName(QStringLiteral("iniciar"));
    // Return on the focused button signs in, as it does in the fields.
    iniciar->setAutoDefault(true);
    connect(iniciar, &QPushButton::clicked, this, &Login::signIn);

    QPushButton* ayuda = makeLinkButton(QStringLiteral("ayuda"), QStringLiteral("Ayuda"), WebLinks::help());
    QPushButton* soporte = makeLinkButton(QStringLiteral("soporte"), QStringLiteral("Soporte remoto"), WebLinks::remoteSupport());

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Usuario:"), m_usuario);
    fields->addRow(QStringLiteral("Contraseña:"), m_password);
    auto* links = new QHBoxLayout;
    links->addWidget(ayuda);
    links->addWidget(soporte);
    links->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(iniciar, 0, Qt::AlignRight);
    layout->addStretch(1);
    layout->addLayout(links);
    resize(360, 200);
    m_usuario->setFocus();
}

QPushButton* Login::makeLinkButton(const QString& name, const QString& caption, const QUrl& address)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // The button is created and laid out even without an address, and only hidden then.
    button->setHidden(address.isEmpty());
    // The address is captured by value, since the parameter may be gone by the time of a click.
    connect(button, &QPushButton::clicked, this, [address] {
        if (!platform::desktop().openUrl(address))
            platform::dialogs().MsgBox(QStringLiteral("No se pudo abrir la dirección: ") + address.toDisplayString());
    });
    return button;
}

void Login::signIn()
{
    // Still empty after a failed check when the name or password was wrong; a text in it is shown
    // in place of the wrong-credentials message.
    QString readFailure;
    const std::optional<SignedInUser> user =
        SignIn::check(m_database, m_usuario->text(), m_password->text(), &readFailure);
    // Cleared whatever the outcome, so the password does not stay in the field and a retry starts
    // afresh.
    m_password->clear();
    if (!user) {
        // After the message the focus goes to the field to fill in: the user name when it is
        // empty, else the password just cleared.
        platform::dialogs().MsgBox(readFailure.isEmpty() ? QStringLiteral("Usuario o contraseña incorrectos.")
                                                         : readFailure);
        (m_usuario->text().isEmpty() ? m_usuario : m_password)->setFocus();
        return;
    }
    Variables::MedicoID = user->MedicoID;
    Variables::Usuario = user->Usuario;
    // Last: the handler opens the main window, which closes this one.
    m_onSignedIn(*user);
}
