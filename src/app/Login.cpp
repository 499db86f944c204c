#include "app/Login.h"

#include "app/Variables.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The window is reachable before anyone signs in, so a configured address opens only when it is a
// web page: a settings file must not make it start local files or other programs.
QUrl webAddress(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const bool isWeb = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    return url.isValid() && isWeb && !url.host().isEmpty() ? url : QUrl();
}

} // namespace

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
    connect(iniciar, &QPushButton::clicked, this, &Login::signIn);

    QPushButton* ayuda = makeLinkButton(QStringLiteral("ayuda"), QStringLiteral("Ayuda"), QStringLiteral("links/help"));
    QPushButton* soporte = makeLinkButton(QStringLiteral("soporte"), QStringLiteral("Soporte remoto"),
                                          QStringLiteral("links/remoteSupport"));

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
}

QPushButton* Login::makeLinkButton(const QString& name, const QString& caption, const QString& settingKey)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);

    const QUrl address = webAddress(QSettings().value(settingKey).toString());
    button->setHidden(address.isEmpty());
    connect(button, &QPushButton::clicked, this, [address] {
        if (!platform::desktop().openUrl(address))
            platform::dialogs().MsgBox(QStringLiteral("No se pudo abrir la dirección: ") + address.toDisplayString());
    });
    return button;
}

void Login::signIn()
{
    const std::optional<SignedInUser> user = SignIn::check(m_database, m_usuario->text(), m_password->text());
    m_password->clear();
    if (!user) {
        platform::dialogs().MsgBox(QStringLiteral("Usuario o contraseña incorrectos."));
        m_password->setFocus();
        return;
    }
    Variables::MedicoID = user->MedicoID;
    Variables::Usuario = user->Usuario;
    // Last: the handler opens the main window, which closes this one.
    m_onSignedIn(*user);
}
