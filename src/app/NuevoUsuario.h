#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QelDatabase;

// The new-user window: validates a sign-in name, a password typed twice and the physician's name,
// creates the user with its physician profile and closes. Each opening is a new window that
// deletes itself when closed.
class NuevoUsuario : public QWidget {
    Q_OBJECT
public:
    explicit NuevoUsuario(QelDatabase& database, QWidget* parent = nullptr);

signals:
    // The user and its physician profile are stored.
    void userCreated();

private:
    void createUser();
    // The message that refuses the fields as typed; empty when they are fine.
    QString validationMessage() const;

    QelDatabase& m_database;
    QLineEdit* m_usuario;
    QLineEdit* m_password;
    QLineEdit* m_confirmar;
    QLineEdit* m_nombre;
};
