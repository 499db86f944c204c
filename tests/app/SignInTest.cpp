/*
 * Tests sign-in at two levels: SignIn::check called directly on the test database, and the Login
 * window driven by simulated clicks and keys. The window tests share a fixture whose callback
 * appends to signedIn, so a test sees whether and how often a sign-in was reported, while refusals
 * are read from the scripted dialogs. Widgets are looked up by object name, and findChild gives
 * null when a name changes, so the names in the window and here must change together. QSettings
 * has to point at the test's home before a window is made.
 */
#include "DatabaseTest.h"
#include "UntidyFiles.h"

#include "app/Login.h"
#include "app/SignIn.h"
#include "app/Variables.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using SignInTest = DatabaseTest;

// Most refused cases differ from the accepted one in a single respect: "Admin" and "ADMIN" change
// only the letter case, and recepcion reuses the hash of the test account, so its password matches
// and the missing profile alone refuses it.
TEST_F(SignInTest, AcceptsOnlyTheExactNameWithItsPasswordAndAProfile)
{
    // A user whose password is also "admin" but who has no physician profile.
    execute(QStringLiteral("INSERT INTO usuarios (ID, usuario, password, rol) VALUES (3, 'recepcion', ?, 'Medico')"),
            {testAccount().passwordHash});

    struct Case {
        const char* what;
        QString user;
        QString password;
        bool accepted;
    };
    const Case cases[] = {
        {"right credentials", QStringLiteral("admin"), QStringLiteral("admin"), true},
        {"unknown user", QStringLiteral("nadie"), QStringLiteral("admin"), false},
        {"wrong password", QStringLiteral("admin"), QStringLiteral("Admin"), false},
        {"empty name", QString(), QStringLiteral("admin"), false},
        {"empty password", QStringLiteral("admin"), QString(), false},
        {"name in another case", QStringLiteral("ADMIN"), QStringLiteral("admin"), false},
        {"user without a profile", QStringLiteral("recepcion"), QStringLiteral("admin"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString readFailure;
        // A refusal is an empty optional; readFailure is kept for a table that could not be read,
        // so it has to stay empty for the refused cases too.
        const std::optional<SignedInUser> user = SignIn::check(database(), c.user, c.password, &readFailure);
        ASSERT_EQ(user.has_value(), c.accepted);
        EXPECT_TRUE(readFailure.isEmpty()) << readFailure.toStdString();
        if (user) {
            // The two ids differ (2 and 1), so a result that mixed up the user with the physician
            // would fail here.
            EXPECT_EQ(user->userId, QStringLiteral("2"));
            EXPECT_EQ(user->MedicoID, QStringLiteral("1"));
            EXPECT_EQ(user->Usuario, QStringLiteral("Dr"));
        }
    }
}

// Drives a real Login window. Windows come from makeWindow, are filled by type, and report a
// successful sign-in into signedIn.
class LoginWindowTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for before homePath is used.
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // QSettings fixes its folder on first use in a process: point it at this test's home.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, homePath() + QStringLiteral("/.config"));
    }

    // The callback captures the fixture, so the window must not outlive the test. It is shown at
    // once because the tests ask isVisible of it and its buttons.
    std::unique_ptr<Login> makeWindow()
    {
        auto window = std::make_unique<Login>(database(), [this](const SignedInUser& user) { signedIn.append(user); });
        window->show();
        return window;
    }

    // setText replaces what a field held, so one window can be filled again for each case.
    static void type(Login& window, const QString& user, const QString& password)
    {
        window.findChild<QLineEdit*>(QStringLiteral("usuario"))->setText(user);
        window.findChild<QLineEdit*>(QStringLiteral("password"))->setText(password);
    }

    // Grows by one for each sign-in reported; a test that makes several windows clears it between
    // them.
    QList<SignedInUser> signedIn;
};

TEST_F(LoginWindowTest, SignsInByButtonOrReturnInEitherField)
{
    // Qt gives the main Return key and the keypad's Enter different codes, so both are pressed in
    // the password field.
    const std::function<void(Login&)> triggers[] = {
        [](Login& w) { QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("iniciar")), Qt::LeftButton); },
        [](Login& w) { QTest::keyClick(w.findChild<QLineEdit*>(QStringLiteral("usuario")), Qt::Key_Return); },
        [](Login& w) { QTest::keyClick(w.findChild<QLineEdit*>(QStringLiteral("password")), Qt::Key_Return); },
        [](Login& w) { QTest::keyClick(w.findChild<QLineEdit*>(QStringLiteral("password")), Qt::Key_Enter); },
        [](Login& w) {
            auto* button = w.findChild<QPushButton*>(QStringLiteral("iniciar"));
            // Space is the usual key of a focused push button, so Return on it needs a case of its
            // own.
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
        },
    };
    for (const auto& trigger : triggers) {
        signedIn.clear();
        // Variables outlive the window: without the reset, the "1" and "Dr" of one trigger would
        // satisfy the checks for the next even if that one did nothing.
        Variables::Reset();
        std::unique_ptr<Login> window = makeWindow();
        type(*window, QStringLiteral("admin"), QStringLiteral("admin"));

        trigger(*window);

        // Exactly one: a key handled both by the field and by the button would report the sign-in
        // twice.
        ASSERT_EQ(signedIn.size(), 1);
        EXPECT_EQ(signedIn.front().MedicoID, QStringLiteral("1"));
        EXPECT_EQ(Variables::MedicoID, QStringLiteral("1"));
        EXPECT_EQ(Variables::Usuario, QStringLiteral("Dr"));
        EXPECT_TRUE(window->findChild<QLineEdit*>(QStringLiteral("password"))->text().isEmpty());
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

TEST_F(LoginWindowTest, RefusalIsOneGenericMessageAndTheWindowStays)
{
    std::unique_ptr<Login> window = makeWindow();
    auto* password = window->findChild<QLineEdit*>(QStringLiteral("password"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    type(*window, QStringLiteral("admin"), QStringLiteral("equivocada"));

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("iniciar")), Qt::LeftButton);

    // The user name exists and only the password is wrong, yet the message names both, so it does
    // not reveal which names are known.
    EXPECT_EQ(scriptedDialogs().messages(), QStringList{QStringLiteral("Usuario o contraseña incorrectos.")});
    EXPECT_TRUE(signedIn.isEmpty());
    EXPECT_TRUE(Variables::MedicoID.isEmpty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(password->text().isEmpty());
}

TEST_F(LoginWindowTest, RefusalPutsTheFocusInTheFirstFieldToRetype)
{
    const struct {
        const char* what;
        QString user;
        QString password;
        const char* focused;
    } cases[] = {
        {"nothing typed", QString(), QString(), "usuario"},
        {"no user name", QString(), QStringLiteral("admin"), "usuario"},
        {"no password", QStringLiteral("admin"), QString(), "password"},
        {"wrong password", QStringLiteral("admin"), QStringLiteral("equivocada"), "password"},
    };
    // One window serves all cases, so what a refusal leaves behind is carried into the next one.
    std::unique_ptr<Login> window = makeWindow();
    QApplication::setActiveWindow(window.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        type(*window, c.user, c.password);
        auto* button = window->findChild<QPushButton*>(QStringLiteral("iniciar"));
        // Moving the focus to the button first proves that this refusal moved it: the first two
        // cases both expect "usuario", and the second would otherwise pass on the focus left by
        // the first.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_TRUE(signedIn.isEmpty());
        ASSERT_TRUE(window->focusWidget());
        EXPECT_EQ(window->focusWidget()->objectName(), QLatin1String(c.focused));
    }
    EXPECT_EQ(scriptedDialogs().messages().size(), 4);
}

TEST_F(LoginWindowTest, ShowsALinkOnlyForAConfiguredWebAddress)
{
    struct Case {
        const char* what;
        QVariant address; // invalid: not configured
        bool shown;
    };
    const Case cases[] = {
        {"not configured", QVariant(), false},
        {"empty", QString(), false},
        {"web address", QStringLiteral("https://ayuda.example.org/solstra"), true},
        {"local file", QStringLiteral("file:///usr/bin/xterm"), false},
        {"other program", QStringLiteral("ssh://soporte.example.org"), false},
        {"no scheme", QStringLiteral("ayuda.example.org"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QSettings settings;
        // Removing a group name removes all keys under it, so no case sees the address of the one
        // before.
        settings.remove(QStringLiteral("links"));
        // A QVariant holding an empty QString is still valid, so "empty" stores an empty address
        // while "not configured" stores no key.
        if (c.address.isValid())
            settings.setValue(QStringLiteral("links/help"), c.address);
        settings.sync();

        std::unique_ptr<Login> window = makeWindow();
        auto* help = window->findChild<QPushButton*>(QStringLiteral("ayuda"));
        EXPECT_EQ(help->isVisible(), c.shown);
        // No case sets an address for this button, so it stays hidden even when the help button is
        // shown.
        EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("soporte"))->isVisible());
    }
}

TEST_F(LoginWindowTest, LinksOpenTheirAddressesThroughTheDesktop)
{
    const QUrl help(QStringLiteral("https://ayuda.example.org/solstra"));
    const QUrl support(QStringLiteral("https://soporte.example.org/sesion"));
    QSettings settings;
    settings.setValue(QStringLiteral("links/help"), help.toString());
    settings.setValue(QStringLiteral("links/remoteSupport"), support.toString());
    settings.sync();
    std::unique_ptr<Login> window = makeWindow();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("ayuda")), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("soporte")), Qt::LeftButton);
    // The order of the addresses shows that each button opened its own.
    EXPECT_EQ(desktop().openedUrls(), (QList<QUrl>{help, support}));
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());

    // From here the desktop reports failure. No message was shown before, so the list below holds
    // just the one for this click.
    desktop().setResult(false);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("ayuda")), Qt::LeftButton);
    EXPECT_EQ(scriptedDialogs().messages(),
              QStringList{QStringLiteral("No se pudo abrir la dirección: https://ayuda.example.org/solstra")});
}

// A users table that cannot be read is no wrong password: the user is told that the database could
// not be read, and which file, so as not to be sent after a password that cannot be recovered.
TEST_F(LoginWindowTest, AnUnreadableUsersTableIsSaidAsSuchNotAsAWrongPassword)
{
    // The file is closed before it is damaged and then opened again. Opening still succeeds, as
    // the damage is met only when usuarios is read, at sign-in.
    database().Close();
    UntidyFiles::damageTable(dataFolder(), testKey(), QStringLiteral("usuarios"));
    QString failure;
    ASSERT_TRUE(database().SQLite(dataFolder(), testKey(), {}, &failure)) << failure.toStdString();
    std::unique_ptr<Login> window = makeWindow();
    type(*window, QStringLiteral("admin"), QStringLiteral("admin"));

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("iniciar")), Qt::LeftButton);

    ASSERT_EQ(scriptedDialogs().messages().size(), 1);
    const QString file = QDir::toNativeSeparators(database().FilePath());
    // Both %1 are filled by the single arg call. Only the start is compared, so whatever follows
    // "dañado" may vary.
    EXPECT_TRUE(scriptedDialogs().messages().first().startsWith(
        QStringLiteral("No se pudo leer la base de datos %1, así que no se comprobó el usuario ni la contraseña: "
                       "el archivo de la base de datos %1 está dañado")
            .arg(file)))
        << scriptedDialogs().messages().first().toStdString();
    EXPECT_TRUE(signedIn.isEmpty());
}
