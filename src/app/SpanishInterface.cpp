#include "app/SpanishInterface.h"

#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace SpanishInterface {

QLocale locale()
{
    // Mexican Spanish writes decimals with a point, as the C locale does; without group
    // separators its numbers read and write exactly like the C locale's.
    QLocale spanish(QLocale::Spanish, QLocale::Mexico);
    spanish.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return spanish;
}

void install(QCoreApplication& application)
{
    QLocale::setDefault(locale());
    auto* translator = new QTranslator(&application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(locale(), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        application.installTranslator(translator);
        return;
    }
    delete translator;
    platform::systemLog().write(QStringLiteral("Qt's Spanish translation (qtbase_es) is missing from ") + folder
                                + QStringLiteral(": Qt's own buttons and dialogs stay in English."));
}

} // namespace SpanishInterface
