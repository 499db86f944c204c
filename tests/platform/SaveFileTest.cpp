#include "SolstraTest.h"

#include "platform/FileChoosers.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace {

using Answer = platform::Dialogs::Answer;
using SaveFileTest = SolstraTest;

} // namespace

// The chooser asked about the name it returned; a suffix added after it makes another name, and
// a file of that name is asked about here before anything can be written over it.
TEST_F(SaveFileTest, AFileTheChooserDidNotAskAboutIsAskedAboutFirst)
{
    const QStringList jpeg{QStringLiteral("jpg"), QStringLiteral("jpeg")};
    const struct {
        const char* chosen;
        QStringList suffixes;
        const char* existing;         // a file there before the choice
        std::optional<Answer> answer; // none: no question may be asked
        const char* written;          // empty: nothing is to be written
    } cases[] = {
        {"estudio", jpeg, "estudio.jpg", Answer::Cancel, ""},
        {"estudio", jpeg, "estudio.jpg", Answer::Action, "estudio.jpg"},
        {"estudio.png", jpeg, "estudio.png.jpg", Answer::Cancel, ""},
        {"estudio", jpeg, "otro.jpg", std::nullopt, "estudio.jpg"},
        {"ESTUDIO.JPEG", jpeg, "ESTUDIO.JPEG", std::nullopt, "ESTUDIO.JPEG"}, // the chooser asked
        {"Solstra2", {}, "Solstra2.sqlite", std::nullopt, "Solstra2"},
    };
    const QDir home(homePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        QFile existing(home.filePath(QLatin1String(c.existing)));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.close();
        scriptedDialogs().expectSaveFile(home.filePath(QLatin1String(c.chosen)));
        if (c.answer)
            scriptedDialogs().expectConfirm(*c.answer);
        const qsizetype questions = scriptedDialogs().confirmations().size();

        const QString written = platform::saveFile(platform::FileKind::Export, {}, c.suffixes);

        EXPECT_EQ(written, *c.written ? home.filePath(QLatin1String(c.written)) : QString());
        ASSERT_EQ(scriptedDialogs().confirmations().size(), questions + (c.answer ? 1 : 0));
        if (c.answer) {
            const platform::Dialogs::Confirmation& question = scriptedDialogs().confirmations().last();
            EXPECT_TRUE(question.message.contains(QLatin1String(c.existing))) << question.message.toStdString();
            EXPECT_EQ(question.defaultAnswer, Answer::Cancel) << "Return keeps the file";
        }
        QFile::remove(existing.fileName());
    }
}
