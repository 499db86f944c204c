#pragma once

#include "ScriptedDialogs.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

// That a printout said once, and with no PDF engine error, that its page template `templateName`
// is not in the data folder `dataFolder`; `said` is what it said besides the no-printer notices.
inline void expectOnlyMissingTemplateSaid(const ScriptedDialogs& dialogs, const QStringList& said,
                                          const QString& templateName, const QString& dataFolder)
{
    EXPECT_TRUE(dialogs.confirmations().isEmpty()) << "no engine error for a file that is not there";
    ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(said.first().startsWith(QStringLiteral("No se encontró la plantilla de página \"%1\" en la carpeta de datos %2:")
                                            .arg(templateName, QDir::toNativeSeparators(dataFolder))))
        << said.first().toStdString();
}
