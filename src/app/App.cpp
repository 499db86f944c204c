/*
 * Sets the application's identity, installs its interface helpers and gives typed access to the
 * one instance.
 */
#include "app/App.h"

#include "app/SpanishInterface.h"
#include "widgets/FontStandIns.h"
#include "widgets/TextAreaTabbing.h"

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Sanvora Solstra"));
    setApplicationVersion(QStringLiteral("3.8.0"));
    setOrganizationName(QStringLiteral("Sanvora"));
    SpanishInterface::install(*this);
    FontStandIns::install();
    TextAreaTabbing::install(*this);
}

App& app()
{
    // An App must already exist: otherwise the cast gives null, which the assertion catches only
    // in debug builds.
    App* application = qobject_cast<App*>(QCoreApplication::instance());
    Q_ASSERT_X(application, "app()", "the application object is not an App");
    return *application;
}
