/*
 * Changes a user's password and sign-in name through the account page's own fields and buttons,
 * then checks the outcome in the dialogs shown, the rows of usuarios and a fresh sign-in.
 * PushButton14 submits the password fields and PushButton15 the name, and both need the current
 * password in TextPass1. A refused or failed change must leave every stored credential as it was
 * and the panel's database open. An accepted one closes that database, so the checks that follow
 * it go through reader().
 */
#include "SignedInTest.h"

#include "app/SignIn.h"
#include "app/UserAccounts.h"
#include "settings/CuentaPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class CredentialChangeTest : public SignedInTest {
protected:
    // Replaces the whole text without key events, so a case never inherits what the one before it
    // typed.
    void type(const char* field, const QString& text) { find<QLineEdit>(QLatin1String(field))->setText(text); }

    void typePasswords(const QString& current, const QString& fresh, const QString& confirmation)
    {
        type("TextPass1", current);
        type("TextPass2", fresh);
        type("TextPass3", confirmation);
    }

    void press(const char* button) { QTest::mouseClick(find<QPushButton>(QLatin1String(button)), Qt::LeftButton); }

    // Signs in on a connection of its own, as the next start of the program does.
    bool signsIn(const QString& user, const QString& password)
    {
        QString readFailure;
        // An empty result means refused credentials or a read that failed; readFailure tells the
        // two apart, so a broken query cannot pass for a rejected password.
        const bool signedIn = SignIn::check(reader(), user, password, &readFailure).has_value();
        EXPECT_TRUE(readFailure.isEmpty()) << readFailure.toStdString();
        return signedIn;
    }

    // Joins all users into one text such as "admin:...,ana:...", so a single comparison shows a
    // change to any of them. A failed query gives an empty text.
    QString storedCredentials()
    {
        std::optional<RecordSet> rows = reader().SQLSelect(
            QStringLiteral("SELECT group_concat(usuario || ':' || password) AS value FROM usuarios"));
        return rows && !rows->AfterLastRow() ? rows->Text(QStringLiteral("value")) : QString();
    }

    // A second sign-in user with a physician profile, "Dra. Ana".
    void addUserAna()
    {
        QString error;
        // A fatal assertion leaves only the function it stands in, and that function must return
        // void.
        ASSERT_TRUE(UserAccounts::create(
            database(), QStringLiteral("ana"), QStringLiteral("secreta"), QStringLiteral("Dra. Ana"), &error))
            << error.toStdString();
    }

    // Chooses the profile named `name` in the account page's chooser, as a user does.
    void chooseProfile(const QString& name)
    {
        auto* chooser = find<QComboBox>(QStringLiteral("PopupMenuMedico"));
        // The chooser is opened first so that profiles added straight to the database are in its
        // list before the name is looked up.
        panel().cuenta().PopupMenuMedico_Open();
        const int row = chooser->findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        chooser->setCurrentIndex(row);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand.
        emit chooser->activated(row);
    }

    // The session counts as ended once the panel's database is closed.
    bool panelOpen() { return database().IsOpen(); }
};

TEST_F(CredentialChangeTest, PasswordChangeRefusalsWriteNothing)
{
    struct Case {
        QString current, fresh, confirmation, message;
    };
    // The rows follow the order of the checks: current password empty, current password wrong,
    // both new fields empty, then the two new fields different. With only one of them empty the
    // answer is that they do not match. The last row shows that case matters.
    const Case cases[] = {
        {"", "nueva", "nueva", "La contraseña actual esta vacia"},
        {"otra", "", "", "¡La contraseña actual es incorrecta!"}, // the current one is checked first
        {"admin", "", "", "La nueva contraseña esta vacia"},
        {"admin", "nueva", "", "Las contraseñas no coinciden."},
        {"admin", "", "nueva", "Las contraseñas no coinciden."},
        {"admin", "nueva", "Nueva", "Las contraseñas no coinciden."},
    };
    const QString before = storedCredentials();
    for (const Case& c : cases) {
        typePasswords(c.current, c.fresh, c.confirmation);
        press("PushButton14");
        EXPECT_EQ(scriptedDialogs().messages().last(), c.message)
            << c.current.toStdString() << "/" << c.fresh.toStdString();
    }
    // One dialog for each press; last() alone would miss an extra message.
    EXPECT_EQ(scriptedDialogs().messages().size(), qsizetype(std::size(cases)));
    EXPECT_EQ(storedCredentials(), before);
    EXPECT_TRUE(panelOpen());
}

TEST_F(CredentialChangeTest, ANewPasswordEndsTheSessionAndSignsInNextTime)
{
    typePasswords(QStringLiteral("admin"), QStringLiteral("nueva clave"), QStringLiteral("nueva clave"));
    press("PushButton14");

    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("La contraseña se actualizó.")});
    EXPECT_FALSE(panelOpen());
    EXPECT_TRUE(signsIn(QStringLiteral("admin"), QStringLiteral("nueva clave")));
    EXPECT_FALSE(signsIn(QStringLiteral("admin"), QStringLiteral("admin")));
    // The password must not be readable in the stored row.
    EXPECT_FALSE(storedCredentials().contains(QStringLiteral("nueva clave")));
}

TEST_F(CredentialChangeTest, ChangesApplyToTheUserOfTheProfileShown)
{
    addUserAna();
    chooseProfile(QStringLiteral("Dra. Ana"));

    typePasswords(QStringLiteral("admin"), QStringLiteral("x"), QStringLiteral("x")); // the signed-in user's
    press("PushButton14");
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("¡La contraseña actual es incorrecta!"));

    // With Ana's profile shown, only her own current password is accepted, and the change reaches
    // her row alone: admin still signs in with the old one.
    typePasswords(QStringLiteral("secreta"), QStringLiteral("x"), QStringLiteral("x"));
    press("PushButton14");
    EXPECT_TRUE(signsIn(QStringLiteral("ana"), QStringLiteral("x")));
    EXPECT_TRUE(signsIn(QStringLiteral("admin"), QStringLiteral("admin")));
}

TEST_F(CredentialChangeTest, UserNameChangeRefusals)
{
    addUserAna();
    struct Case {
        QString name, current, message;
    };
    // A name of nothing but spaces counts as missing. In the fourth row "ana" is a user name, not
    // the password of the profile shown. In the last the password is right, so the name already in
    // use is what refuses it.
    const Case cases[] = {
        {"", "admin", "El usuario es requerido."},
        {"   ", "admin", "El usuario es requerido."},
        {"nuevo", "", "La contraseña actual esta vacia"},
        {"nuevo", "ana", "¡La contraseña actual es incorrecta!"},
        {"ana", "admin", "El nombre de usuario ya existe."},
    };
    const QString before = storedCredentials();
    for (const Case& c : cases) {
        type("TextUser", c.name);
        type("TextPass1", c.current);
        press("PushButton15");
        EXPECT_EQ(scriptedDialogs().messages().last(), c.message) << c.name.toStdString();
    }
    EXPECT_EQ(storedCredentials(), before);

    // A profile that belongs to no sign-in user has no credentials to change.
    execute(QStringLiteral("INSERT INTO medico (med_id, med_nombre) VALUES (7, 'Sin usuario')"));
    chooseProfile(QStringLiteral("Sin usuario"));
    type("TextUser", QStringLiteral("nuevo"));
    // This is the signed-in user's valid password, so the refusal can only come from the profile
    // having no user.
    type("TextPass1", QStringLiteral("admin"));
    press("PushButton15");
    EXPECT_EQ(scriptedDialogs().messages().last(), QStringLiteral("Seleccione un médico."));
    EXPECT_EQ(storedCredentials(), before);
    EXPECT_TRUE(panelOpen());
}

TEST_F(CredentialChangeTest, ANewUserNameIsStoredAsTypedAndEndsTheSession)
{
    type("TextUser", QStringLiteral(" doctora "));
    type("TextPass1", QStringLiteral("admin"));
    press("PushButton15");

    // The two spaces before "doctora" are the message's own and the first one typed; the name is
    // not trimmed in the message or in the sign-in that follows.
    EXPECT_EQ(scriptedDialogs().messages(),
        QStringList{QStringLiteral("El nombre de usuario se actualizó por el siguiente:  doctora ")});
    EXPECT_FALSE(panelOpen());
    EXPECT_TRUE(signsIn(QStringLiteral(" doctora "), QStringLiteral("admin")));
    EXPECT_FALSE(signsIn(QStringLiteral("admin"), QStringLiteral("admin")));
}

TEST_F(CredentialChangeTest, AFailedUpdateIsReportedAndChangesNothing)
{
    // The trigger aborts each update of usuarios, and its text comes back in the dialog after
    // "Error: ".
    execute(QStringLiteral(
        "CREATE TRIGGER no_changes BEFORE UPDATE ON usuarios BEGIN SELECT RAISE(ABORT, 'read only'); END"));
    const QString before = storedCredentials();

    typePasswords(QStringLiteral("admin"), QStringLiteral("nueva"), QStringLiteral("nueva"));
    press("PushButton14");
    // TextPass1 still holds "admin" from the password attempt, so this press gets past the
    // password check and reaches the update.
    type("TextUser", QStringLiteral("doctora"));
    press("PushButton15");

    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(scriptedDialogs().messages(),
        (QStringList{QStringLiteral("Error: read only"), QStringLiteral("Error: read only")}));
    EXPECT_EQ(storedCredentials(), before);
    EXPECT_TRUE(panelOpen());
}
