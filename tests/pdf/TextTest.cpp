#include "DocumentTest.h"

#include "QtTestPrinters.h"

#include <algorithm>

namespace {

using pdf::ErrorCode;

constexpr double Near = 0.6; // points; word boxes come back rounded
constexpr double LinePitch = 13.8; // "Times" 12 pt: ascent, descent and leading

using TextTest = DocumentTest;

TEST_F(TextTest, EachAlignmentPlacesTheLineInTheBox)
{
    const QRectF box(100, 100, 300, 50);
    // Where each alignment puts the line "uno dos": measured on its words, expected on the box.
    const struct {
        int align;
        const char* placed;
        double (*measured)(QRectF first, QRectF last);
        double expected;
    } cases[] = {
        {0, "left", [](QRectF first, QRectF) { return first.left(); }, box.left()},
        {1, "centred", [](QRectF first, QRectF last) { return (first.left() + last.right()) / 2; }, box.center().x()},
        {2, "right", [](QRectF, QRectF last) { return last.right(); }, box.right()},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.placed);
        openPage();
        document.WriteFTextEx(box.x(), box.y(), box.width(), box.height(), item.align, QStringLiteral("uno dos"));
        const PdfReadBack pdf = closeAndRead();

        const QRectF first = pdf.boxOf(0, QStringLiteral("uno"));
        const QRectF last = pdf.boxOf(0, QStringLiteral("dos"));
        ASSERT_FALSE(first.isEmpty());
        EXPECT_NEAR(first.top(), box.top(), Near);
        EXPECT_NEAR(item.measured(first, last), item.expected, Near);
    }
    EXPECT_TRUE(document.raised.isEmpty());
}

TEST_F(TextTest, JustifiedTextFillsEveryLineButTheLastOfAParagraph)
{
    openPage();
    document.WriteFTextEx(100, 100, 200, 200, 3,
                          QStringLiteral("alfa beta gama delta epsilon zeta eta theta iota kappa lambda mu\rfin"));
    const PdfReadBack pdf = closeAndRead();

    const QList<PdfReadBack::Word> words = pdf.words(0);
    ASSERT_GE(words.size(), 13);
    QMap<int, QRectF> lines; // by top, the extent of the line's words
    for (const PdfReadBack::Word& word : words)
        lines[qRound(word.box.top())] |= word.box;
    ASSERT_GE(lines.size(), 3);
    const QList<QRectF> extents = lines.values();
    for (int line = 0; line + 2 < extents.size(); ++line) {
        EXPECT_NEAR(extents[line].left(), 100, Near) << "line " << line;
        EXPECT_NEAR(extents[line].right(), 300, Near) << "line " << line;
    }
    // The line before the break ends its paragraph, and so does the last one: both stay short.
    EXPECT_LT(extents[extents.size() - 2].right(), 290);
    EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("fin")).left(), 100, Near);
}

TEST_F(TextTest, AJustifiedLineWithoutABlankKeepsItsLettersTogether)
{
    // "TA:" alone before a word too long for the box, then the word's own lines: none has a blank
    // to widen, so none is spread letter by letter to the box's width.
    const QString word = QStringLiteral("abcdefghij").repeated(12);
    openPage();
    document.WriteFTextEx(100, 100, 200, 200, 3, QStringLiteral("TA: ") + word + QStringLiteral("/xx yy"));
    const PdfReadBack pdf = closeAndRead();

    const QList<PdfReadBack::Word> words = pdf.words(0);
    QString printed;
    for (const PdfReadBack::Word& piece : words)
        printed += piece.text;
    EXPECT_EQ(printed, QStringLiteral("TA:") + word + QStringLiteral("/xxyy"));
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(words.first().text, QStringLiteral("TA:"));
    for (const PdfReadBack::Word& piece : words)
        EXPECT_GT(piece.text.size(), 1) << "a letter printed apart: " << piece.text.toStdString();
}

TEST_F(TextTest, CarriageReturnLineFeedAndBothEachBreakTheLineOnce)
{
    const struct {
        const char* name;
        QString lineEnd;
    } cases[] = {{"CR", QStringLiteral("\r")}, {"LF", QStringLiteral("\n")}, {"CR LF", QStringLiteral("\r\n")}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        openPage();
        document.WriteFTextEx(100, 100, 400, 100, 0,
                              QStringLiteral("Primera") + item.lineEnd + QStringLiteral("Segunda") + item.lineEnd
                                  + item.lineEnd + QStringLiteral("Cuarta"));
        const PdfReadBack pdf = closeAndRead();

        const QRectF first = pdf.boxOf(0, QStringLiteral("Primera"));
        const QRectF second = pdf.boxOf(0, QStringLiteral("Segunda"));
        const QRectF fourth = pdf.boxOf(0, QStringLiteral("Cuarta"));
        EXPECT_NEAR(second.left(), 100, Near);
        EXPECT_NEAR(fourth.left(), 100, Near);
        EXPECT_NEAR(second.top() - first.top(), LinePitch, Near);
        EXPECT_NEAR(fourth.top() - first.top(), 3 * LinePitch, Near);
        EXPECT_EQ(pdf.text(0), QStringLiteral("Primera Segunda Cuarta"));
    }
}

TEST_F(TextTest, TextThatDoesNotFitKeepsWholeLinesAndStaysOnThePage)
{
    const QString fiveLines = QStringLiteral("L1\rL2\rL3\rL4\rL5");
    const struct {
        const char* name;
        QRectF box;
        QString text;
        QString shown;
    } cases[] = {
        {"box of two lines and a half", QRectF(100, 100, 200, 2.5 * LinePitch), fiveLines, QStringLiteral("L1 L2")},
        {"box lower than one line shows its first", QRectF(100, 100, 200, 5), fiveLines, QStringLiteral("L1")},
        {"box past the page's bottom", QRectF(100, 770, 200, 100), fiveLines, QStringLiteral("L1")},
        {"first line past the page's bottom", QRectF(100, 785, 200, 100), fiveLines, QString()},
        {"empty text", QRectF(100, 100, 200, 50), QString(), QString()},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        openPage();
        document.WriteFTextEx(item.box.x(), item.box.y(), item.box.width(), item.box.height(), 0, item.text);
        EXPECT_EQ(closeAndRead().text(0), item.shown);
    }
}

// However wide a box is asked for, its text keeps 18 points from the page's right edge: a justified
// line, a right-aligned one and a word longer than the box all end at 594.
TEST_F(TextTest, ABoxReachingPastTheRightMarginWrapsInsideIt)
{
    const QString longWord(120, QLatin1Char('x'));
    const struct {
        const char* name;
        double left;
        double width;
        int align;
        QString text;
    } cases[] = {
        {"right-aligned", 500, 300, 2, QStringLiteral("uno dos tres cuatro cinco seis")},
        {"justified", 6, 600, 3, QStringLiteral("palabra ").repeated(40) + QStringLiteral("fin")},
        {"one long word", 6, 600, 0, longWord},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        for (const bool byLines : {false, true}) {
            SCOPED_TRACE(byLines ? "WriteFTextLines" : "WriteFTextEx");
            openPage();
            if (byLines)
                document.WriteFTextLines(item.left, 100, item.width, item.align, item.text, 0, 400);
            else
                document.WriteFTextEx(item.left, 100, item.width, 300, item.align, item.text);
            const PdfReadBack pdf = closeAndRead();

            const QList<PdfReadBack::Word> words = pdf.words(0);
            ASSERT_FALSE(words.isEmpty());
            double firstLineEnd = 0;
            const double firstLineTop = words.first().box.top();
            QString printed;
            for (const PdfReadBack::Word& word : words) {
                EXPECT_GE(word.box.left(), item.left - Near) << word.text.toStdString();
                EXPECT_LE(word.box.right(), 594 + Near) << word.text.toStdString();
                if (qAbs(word.box.top() - firstLineTop) < 1)
                    firstLineEnd = std::max(firstLineEnd, word.box.right());
                printed += word.text;
            }
            EXPECT_EQ(printed, QString(item.text).remove(QLatin1Char(' ')));
            // The first line is full: it reaches the margin (within a letter), where the box is cut.
            EXPECT_GT(firstLineEnd, 594 - 7);
        }
    }
}

// A text that flows on to further pages stops 18 points above the bottom edge, whatever bottom it
// is given, and says which line is to go on.
TEST_F(TextTest, FlowingLinesStopAboveTheBottomMargin)
{
    openPage();
    QStringList lines;
    for (int line = 1; line <= 20; ++line)
        lines << QStringLiteral("L%1").arg(line);
    int count = 0;
    const int next = document.WriteFTextLines(100, 700, 300, 0, lines.join(QLatin1Char('\r')), 0, 792, &count);
    const PdfReadBack pdf = closeAndRead();

    EXPECT_EQ(count, 20);
    const QList<PdfReadBack::Word> words = pdf.words(0);
    ASSERT_EQ(words.size(), next);
    for (const PdfReadBack::Word& word : words)
        EXPECT_LE(word.box.bottom(), 792 - 18 + Near) << word.text.toStdString();
    // Every line that fits above the margin is drawn.
    EXPECT_GT(words.last().box.bottom(), 792 - 18 - LinePitch);
}

// Measuring the lines a text would draw gives, without drawing anything, what drawing them gives:
// the same lines, at the same places, from any line on, above any bottom, blank lines included.
TEST_F(TextTest, MeasuredLinesAreTheLinesThatWouldBeDrawn)
{
    const QString text = QStringLiteral("uno dos tres cuatro cinco seis siete ocho nueve diez\r\rL3\rL4\rL5\rL6\rL7");
    const struct {
        double top;
        int first;
        double bottom;
    } cases[] = {{100, 0, 792}, {100, 2, 140}, {700, 1, 792}, {760, 0, 700}, {100, 9, 792}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.first);
        openPage();
        QList<QRectF> measured;
        int measuredCount = 0;
        const int fitting = document.FitFTextLines(100, item.top, 120, 3, text, item.first, item.bottom, &measured,
                                                   &measuredCount);
        EXPECT_TRUE(document.DrawnOnPage().isEmpty());
        int count = 0;
        const int drawn = document.WriteFTextLines(100, item.top, 120, 3, text, item.first, item.bottom, &count);
        EXPECT_EQ(fitting, drawn);
        EXPECT_EQ(measuredCount, count);
        EXPECT_EQ(measured.size(), std::max(0, drawn - item.first));
        QList<QRectF> inked;
        for (const QRectF& line : std::as_const(measured)) {
            if (line.width() > 0)
                inked << line;
        }
        EXPECT_EQ(inked, document.DrawnOnPage());
        closeAndRead();
    }
}

// A text of runs goes on on further pages below whatever their heading took, however many lines.
TEST_F(TextTest, RunsGoOnBelowAContinuationHeadingOfSeveralLines)
{
    openPage();
    QStringList lines;
    for (int line = 1; line <= 80; ++line)
        lines << QStringLiteral("R%1").arg(line);
    const QString heading = QStringLiteral("encabezado ").repeated(30).trimmed();
    document.WriteTextRuns(100, 50, 300, 680, {{QStringLiteral("Times"), 0, 10, 0, lines.join(QLatin1Char('\r'))}}, [&] {
        document.SetFont(QStringLiteral("Times"), Regular, 12, true, 2);
        document.WriteFTextEx(100, 25, 300, 700, 0, heading);
    });
    const PdfReadBack pdf = closeAndRead();

    ASSERT_EQ(pdf.pageCount(), 2);
    double headingBottom = 0;
    double firstLine = 792;
    QStringList printed;
    for (int page = 0; page < 2; ++page) {
        for (const PdfReadBack::Word& word : pdf.words(page)) {
            if (word.text.startsWith(QLatin1Char('R'))) {
                printed << word.text;
                if (page == 1)
                    firstLine = std::min(firstLine, word.box.top());
            } else if (page == 1) {
                headingBottom = std::max(headingBottom, word.box.bottom());
            }
        }
    }
    EXPECT_EQ(printed, lines);
    EXPECT_GT(headingBottom, 25 + 2 * LinePitch); // three lines at least
    EXPECT_GT(firstLine, headingBottom);
}

TEST_F(TextTest, FontNamesMapToFacesWithTheSameMetrics)
{
    const struct {
        const char* name;
        int style;
        const char* face;
    } cases[] = {
        {"Times", 400 << 20, "LiberationSerif"},
        {"Times", 300 << 20, "LiberationSerif"},
        {"Times", 700 << 20, "LiberationSerif-Bold"},
        {"Times", 0x500, "LiberationSerif"},
        {"Helvetica", 500 << 20, "LiberationSans"},
        {"Arial", 700 << 20, "LiberationSans-Bold"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.name) + " " + std::to_string(item.style >> 20));
        openPage();
        ASSERT_TRUE(document.SetFont(QString::fromLatin1(item.name), item.style, 10, true, 2));
        document.WriteFTextEx(100, 100, 300, 50, 0, QStringLiteral("años Pérez"));
        const PdfReadBack pdf = closeAndRead();

        ASSERT_EQ(pdf.fontNames().size(), 1);
        // Embedded subsets may carry a tag before a "+".
        EXPECT_EQ(pdf.fontNames().first().section(QLatin1Char('+'), -1), QLatin1String(item.face));
        EXPECT_EQ(pdf.text(0), QStringLiteral("años Pérez"));
    }
}

// A character no installed font has (one of the private-use planes) prints as one replacement
// mark per cluster, in a text box and in a text of runs alike; what some font has stays as typed.
TEST_F(TextTest, ACharacterNoFontHasPrintsAsAMarkInsteadOfVanishing)
{
    const QString unknown = QString::fromUcs4(U"\U0010FFFD");
    const QString mark(QChar(u'\uFFFD'));
    const struct {
        QString typed;
        QString printed;
    } cases[] = {
        {QStringLiteral("años Pérez"), QStringLiteral("años Pérez")},
        {QStringLiteral("a ") + unknown + QStringLiteral(" b"), QStringLiteral("a ") + mark + QStringLiteral(" b")},
        // With a skin-tone modifier and a variation selector: still one mark.
        {QStringLiteral("a ") + unknown + QString::fromUcs4(U"\U0001F3FD\uFE0F") + QStringLiteral(" b"),
         QStringLiteral("a ") + mark + QStringLiteral(" b")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.typed.toStdString());
        openPage();
        ASSERT_TRUE(document.SetFont(QStringLiteral("Times"), 0, 10, true, 2));
        document.WriteFTextEx(100, 100, 300, 50, 0, item.typed);
        document.WriteTextRuns(100, 200, 300, 50, {{QStringLiteral("Times"), 0, 10, 0, item.typed}});
        const PdfReadBack pdf = closeAndRead();
        EXPECT_EQ(pdf.rowAt(0, 100), item.printed);
        EXPECT_EQ(pdf.rowAt(0, 200), item.printed);
    }
}

TEST_F(TextTest, AFontThatIsNotInstalledIsAWarningThatCanFallBackOrStop)
{
    openPage();
    document.answers = {0, -1};
    EXPECT_TRUE(document.SetFont(QStringLiteral("No Such Face"), Regular, 20, true, 2));
    document.WriteFTextEx(100, 100, 300, 50, 0, QStringLiteral("fallback"));
    EXPECT_FALSE(document.SetFont(QStringLiteral("No Such Face"), Regular, 8, true, 2));
    document.WriteFTextEx(100, 200, 300, 50, 0, QStringLiteral("kept"));
    const PdfReadBack pdf = closeAndRead();

    ASSERT_EQ(document.raised.size(), 2);
    EXPECT_TRUE(document.raised[0].warning);
    EXPECT_EQ(document.raised[0].code, ErrorCode::FontProblem);
    EXPECT_EQ(document.raised[0].message,
              QStringLiteral("SetFont: the font \"No Such Face\" is not installed; \"Liberation Serif\" is used instead."));
    // Stopped, the second SetFont left the fallback at 20 points in place.
    EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("kept")).height(), pdf.boxOf(0, QStringLiteral("fallback")).height(), Near);
    EXPECT_GT(pdf.boxOf(0, QStringLiteral("kept")).height(), 18);
}

} // namespace
