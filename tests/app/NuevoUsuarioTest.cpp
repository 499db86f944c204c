/*
 * Drives the NuevoUsuario window through its own fields and button, then checks the messages it
 * shows and the rows it leaves. The tests open a window, fill it with submit(), and compare
 * scriptedDialogs() with what reader() finds. As the reader is a second connection, it sees what
 * was committed and not what a transaction still holds. A refused or failed attempt has to leave
 * the window open and the row counts unchanged; a successful one adds a user with a linked
 * profile.
 */
#include "DatabaseTest.h"

#include "app/NuevoUsuario.h"
#include "app/SignIn.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

class NuevoUsuarioTest : public DatabaseTest {
protected:
    struct Fields {
        QString usuario;
        QString password;
        QString confirmar;
        QString nombre;
    };

    // A new window, shown as its opener shows it; it deletes itself when closed.
    QPointer<NuevoUsuario> open()
    {
        // Nothing here owns the window, so a test that leaves it open has to delete it. The
        // QPointer returned turns null once the window is gone.
        auto* window = new NuevoUsuario(database());
        window->show();
        return window;
    }

    static void submit(NuevoUsuario& window, const Fields& fields)
    {
        // Fields are found by object name, so these strings have to match the names set in the
        // window; findChild() returns null for a name it does not find.
        window.findChild<QLineEdit*>(QStringLiteral("nu_usuario"))->setText(fields.usuario);
        window.findChild<QLineEdit*>(QStringLiteral("nu_password"))->setText(fields.password);
        window.findChild<QLineEdit*>(QStringLiteral("nu_confirmar"))->setText(fields.confirmar);
        window.findChild<QLineEdit*>(QStringLiteral("nu_nombre"))->setText(fields.nombre);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("nu_crear")), Qt::LeftButton);
    }

    // "users/profiles", read through the second connection.
    QString rowCounts()
    {
        // Joining both counts in one text, such as "1/1", lets a single comparison show a change
        // in either table. An empty text means that the query failed or gave no row.
        std::optional<RecordSet> rows = reader().SQLSelect(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM usuarios) || '/' || (SELECT COUNT(*) FROM medico) AS value"));
        return rows && !rows->AfterLastRow() ? rows->Text(QStringLiteral("value")) : QString();
    }
};

TEST_F(NuevoUsuarioTest, RefusesIncompleteOrConflictingFieldsWithoutWriting)
{
    struct Case {
        Fields fields;
        QString message;
    };
    const QString password = QStringLiteral("s3creta");
    const QString physician = QStringLiteral("Dra. López");
    // Spaces alone count as empty for the user name and for the physician's name. The fourth case
    // leaves both password fields empty, so they match and it is the emptiness that gets refused.
    // "admin" is refused because that user is already in the database.
    const Case cases[] = {
        {{QString(), password, password, physician}, QStringLiteral("El usuario es requerido.")},
        {{QStringLiteral("   "), password, password, physician}, QStringLiteral("El usuario es requerido.")},
        {{QStringLiteral("admin"), password, password, physician}, QStringLiteral("El nombre de usuario ya existe.")},
        {{QStringLiteral("lopez"), QString(), QString(), physician}, QStringLiteral("La contraseña esta vacia")},
        {{QStringLiteral("lopez"), password, QStringLiteral("s3cret"), physician},
         QStringLiteral("Las contraseñas no coinciden.")},
        {{QStringLiteral("lopez"), password, password, QStringLiteral("  ")},
         QStringLiteral("El nombre del médico es requerido.")},
    };
    const QString before = rowCounts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Messages pile up from case to case, so the count taken here lets mid() pick out those of
        // the current one.
        const int shownBefore = scriptedDialogs().messages().size();
        QPointer<NuevoUsuario> window = open();

        submit(*window, c.fields);

        EXPECT_EQ(scriptedDialogs().messages().mid(shownBefore), QStringList{c.message});
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(rowCounts(), before);
        // A refused window stays open and would not delete itself.
        delete window;
    }
}

TEST_F(NuevoUsuarioTest, CreatesALinkedUserThatCanSignIn)
{
    QPointer<NuevoUsuario> window = open();

    submit(*window, {QStringLiteral("lopez"), QStringLiteral("s3creta"), QStringLiteral("s3creta"),
                     QStringLiteral("Dra. López")});

    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Usuario creado.")});
    // The deletion needs the event loop, which qWaitFor() keeps running until the pointer turns
    // null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); })) << "the window closes itself";

    std::optional<RecordSet> user = reader().SQLSelect(
        QStringLiteral("SELECT ID, password, rol, config4, config5 FROM usuarios WHERE usuario = 'lopez'"));
    ASSERT_TRUE(user && !user->AfterLastRow());
    const QString userId = user->Text(QStringLiteral("ID"));
    // This prefix marks an Argon2id hash, so the password is not stored as typed.
    EXPECT_TRUE(user->Text(QStringLiteral("password")).startsWith(QStringLiteral("$argon2id$")));
    EXPECT_EQ(user->Text(QStringLiteral("rol")), QStringLiteral("Medico"));
    EXPECT_TRUE(user->IsNull(QStringLiteral("config4")));
    EXPECT_TRUE(user->IsNull(QStringLiteral("config5")));

    // The profile is linked by the user's ID, not by the user name.
    std::optional<RecordSet> profile = reader().SQLSelect(
        QStringLiteral("SELECT med_id, med_nombre, med_especialidad_sistema FROM medico WHERE med_usuario = ?"),
        {userId});
    ASSERT_TRUE(profile && !profile->AfterLastRow());
    EXPECT_EQ(profile->Text(QStringLiteral("med_nombre")), QStringLiteral("Dra. López"));
    EXPECT_EQ(profile->Integer(QStringLiteral("med_especialidad_sistema")), 4);

    // Signing in with the typed password shows that the stored hash can be verified and that user
    // and profile are found together.
    QString readFailure;
    const std::optional<SignedInUser> signedIn =
        SignIn::check(database(), QStringLiteral("lopez"), QStringLiteral("s3creta"), &readFailure);
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->userId, userId);
    EXPECT_EQ(signedIn->MedicoID, profile->Text(QStringLiteral("med_id")));
    // Usuario carries the physician's name here, not the "lopez" typed to sign in.
    EXPECT_EQ(signedIn->Usuario, QStringLiteral("Dra. López"));
}

TEST_F(NuevoUsuarioTest, DatabaseFailureWritesNothingAndKeepsTheWindowForAnotherTry)
{
    // Just the insert into medico is made to fail. A row in usuarios could still be written by
    // itself, so unchanged counts show that both writes stand or fall together.
    execute(QStringLiteral(
        "CREATE TRIGGER no_profiles BEFORE INSERT ON medico BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QString before = rowCounts();
    QPointer<NuevoUsuario> window = open();
    const Fields fields{QStringLiteral("lopez"), QStringLiteral("s3creta"), QStringLiteral("s3creta"),
                        QStringLiteral("Dra. López")};

    submit(*window, fields);

    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("DB Error: disk full")});
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(rowCounts(), before);

    // Once the cause is gone the same window succeeds: the failed attempt left no transaction open.
    execute(QStringLiteral("DROP TRIGGER no_profiles"));
    submit(*window, fields);
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Usuario creado."));
    EXPECT_EQ(rowCounts(), QStringLiteral("2/2"));
    // The window may have deleted itself by now; deleting through a null QPointer does nothing.
    delete window;
}
