/*
 * Collects and checks the fields of a new account and stores it. The create button runs
 * createUser, which asks validationMessage for the first objection and goes on to
 * UserAccounts::create only when there is none. A refused or failed attempt leaves the window open
 * with its fields as typed; a stored one emits userCreated, tells the user and closes the window.
 */
#include "app/NuevoUsuario.h"

#include "app/UserAccounts.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* makeField(const QString& name, QWidget* parent, QLineEdit::EchoMode echo = QLineEdit::Normal)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(echo);
    return field;
}

} // namespace

NuevoUsuario::NuevoUsuario(QelDatabase& database, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_database(database)
{
    setObjectName(QStringLiteral("NuevoUsuario"));
    setWindowTitle(QStringLiteral("Nuevo usuario"));
    // Since closing deletes the window, it has to be created with new, and no pointer to it may be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    m_usuario = makeField(QStringLiteral("nu_usuario"), this);
    m_password = makeField(QStringLiteral("nu_password"), this, QLineEdit::Password);
    m_confirmar = makeField(QStringLiteral("nu_confirmar"), this, QLineEdit::Password);
    m_nombre = makeField(QStringLiteral("nu_nombre"), this);

    auto* crear = new QPushButton(QStringLiteral("Crear usuario"), this);
    crear->setObjectName(QStringLiteral("nu_crear"));
    connect(crear, &QPushButton::clicked, this, &NuevoUsuario::createUser);

    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("nu_cancelar"));
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Usuario:"), m_usuario);
    fields->addRow(QStringLiteral("Contraseña:"), m_password);
    fields->addRow(QStringLiteral("Confirmar contraseña:"), m_confirmar);
    fields->addRow(QStringLiteral("Nombre del médico:"), m_nombre);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelar);
    buttons->addWidget(crear);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(400, 200);
}

// Checks in a fixed order and reports only the first objection. With a free user name, the
// passwords "abc" and "abd" and no physician's name, the answer is that the passwords differ.
QString NuevoUsuario::validationMessage() const
{
    // A name or physician name of blanks only counts as empty; a password is taken as typed.
    const QString user = m_usuario->text();
    if (user.trimmed().isEmpty())
        return QStringLiteral("El usuario es requerido.");
    // Asked with the name exactly as createUser passes it on, blanks around it included.
    if (UserAccounts::nameInUse(m_database, user))
        return QStringLiteral("El nombre de usuario ya existe.");
    if (m_password->text().isEmpty())
        return QStringLiteral("La contraseña esta vacia");
    if (m_confirmar->text() != m_password->text())
        return QStringLiteral("Las contraseñas no coinciden.");
    if (m_nombre->text().trimmed().isEmpty())
        return QStringLiteral("El nombre del médico es requerido.");
    return {};
}

void NuevoUsuario::createUser()
{
    const QString refusal = validationMessage();
    if (!refusal.isEmpty()) {
        platform::dialogs().MsgBox(refusal);
        return;
    }
    QString error;
    if (!UserAccounts::create(m_database, m_usuario->text(), m_password->text(), m_nombre->text().trimmed(),
                              &error)) {
        platform::dialogs().MsgBox(QStringLiteral("DB Error: ") + error);
        return;
    }
    // Emitted only once create has succeeded, and before close() gives the window up for deletion.
    emit userCreated();
    platform::dialogs().MsgBox(QStringLiteral("Usuario creado."));
    close();
}
