#include "SolstraTest.h"

#include "PdfReadBack.h"

#include "output/FlowedTable.h"
#include "output/LayoutItem.h"
#include "output/MyDynaPDFMBS.h"
#include "output/TimesText.h"
#include "platform/pdf/DynaPDFTableMBS.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace {

using namespace TimesText;

class TextFlowTest : public SolstraTest {
protected:
    // A one-page document that `draw` fills, read back.
    PdfReadBack written(const QString& name, const std::function<void(MyDynaPDFMBS&)>& draw) const
    {
        const QString path = QDir(homePath()).filePath(name);
        MyDynaPDFMBS document;
        document.CreateNewPDF(path);
        document.Append();
        draw(document);
        document.EndPage();
        EXPECT_TRUE(document.CloseFile());
        return PdfReadBack(path);
    }

    static constexpr double FooterRule = 728;
    // The signature's caption ends this far below the top of the physician's name.
    static constexpr double SignatureHeight = 15 + 8 * 1.15;

    // Pages with a footer rule: the first one, and each the continuation opens under its heading.
    static void footedPages(MyDynaPDFMBS& document)
    {
        const auto rule = [](MyDynaPDFMBS& page) {
            page.MoveTo(10, FooterRule);
            page.LineTo(600, FooterRule);
            page.StrokePath();
        };
        document.Flow.setContinuation([rule](MyDynaPDFMBS& open) {
            open.EndPage();
            open.Append();
            write(open, Bold, 10, {20, 20, 300, 20}, Left, QStringLiteral("Continuación"));
            rule(open);
            return TextFlow::Area{50, 742};
        });
        rule(document);
    }

    // Half sheets: each page's texts end at 350, under the patient line every page carries.
    static void halfSheets(MyDynaPDFMBS& document)
    {
        const auto patientLine = [](MyDynaPDFMBS& page) {
            write(page, Light, 10, {80, 35, 300, 20}, Left, QStringLiteral("Paciente"));
        };
        document.Flow.setContinuation(
            [patientLine](MyDynaPDFMBS& open) {
                open.EndPage();
                open.Append();
                patientLine(open);
                return TextFlow::Area{80, 350};
            },
            350);
        document.Flow.setPageBottom(350);
        patientLine(document);
    }

    // The physician's name and the signature's caption, closing the texts above them.
    static void signature(MyDynaPDFMBS& document)
    {
        LayoutItems::draw(document, LayoutItems::closing({{QStringLiteral("Dr. Juan Pérez"), {20, 600, 500, 20}, Centred, Light, 9},
                                                          {QStringLiteral("Nombre y Firma del Médico"), {20, 615, 500, 20}, Centred, Light, 8}}));
    }

    static QStringList numbered(const QString& word, int count)
    {
        QStringList lines;
        for (int line = 1; line <= count; ++line)
            lines << word + QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
        return lines;
    }

    // The words of every page that start with `prefix`, page after page, each page top to bottom.
    static QStringList printed(const PdfReadBack& pdf, const QString& prefix)
    {
        QStringList found;
        for (int page = 0; page < pdf.pageCount(); ++page)
            found += pdf.wordsInRows(page).filter(QRegularExpression(QStringLiteral("^") + prefix));
        return found;
    }
};

// What fits is drawn by the same rule as every other text: the same words in the same places.
TEST_F(TextFlowTest, AFreeTextThatFitsPrintsExactlyAsAnyText)
{
    const struct {
        Align align;
        double width;
        const char* text;
    } cases[] = {
        {Justified, 380, "Cefalea leve desde hace tres días, sin fiebre ni vómito; se indica reposo relativo y "
                         "control en una semana si persiste."},
        {Left, 170, "uno\rdos\r\ntres\ncuatro"},
        {Centred, 512, "Nombre y Firma del Médico"},
        {Right, 100, "15/3/2026"},
        {Justified, 800, "past the right edge of the page, cut there as always"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        const Box box{20, 200, item.width, 102};
        const auto draw = [&](bool free) {
            return [&, free](MyDynaPDFMBS& document) {
                write(document, Medium, 8, {20, 600, 512, 102}, Left, QStringLiteral("Diagnósticos:"));
                if (free)
                    writeFree(document, Medium, 9, box, item.align, QString::fromUtf8(item.text));
                else
                    write(document, Medium, 9, box, item.align, QString::fromUtf8(item.text));
            };
        };
        const PdfReadBack before = written(QStringLiteral("before.pdf"), draw(false));
        const PdfReadBack after = written(QStringLiteral("after.pdf"), draw(true));
        ASSERT_EQ(after.pageCount(), 1);
        const QList<PdfReadBack::Word> expected = before.words(0);
        const QList<PdfReadBack::Word> found = after.words(0);
        ASSERT_EQ(found.size(), expected.size());
        for (qsizetype i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].text, expected[i].text);
            EXPECT_EQ(found[i].box, expected[i].box) << found[i].text.toStdString();
        }
    }
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// Two columns and a text below the left one: each stops above what stands below it (a block drawn
// after it, a picture, the next free text, a rule), and their rest follows on continuation pages,
// side by side; the lower text waits for the end of the one above it and follows it.
TEST_F(TextFlowTest, WhatDoesNotFitContinuesOnThePagesTheContinuationOpens)
{
    const QStringList left = numbered(QStringLiteral("izq"), 70);
    const QStringList right = numbered(QStringLiteral("der"), 20);
    const QStringList below = numbered(QStringLiteral("aba"), 30);
    int continuations = 0;
    const PdfReadBack pdf = written(QStringLiteral("flow.pdf"), [&](MyDynaPDFMBS& document) {
        document.Flow.setContinuation([&](MyDynaPDFMBS& open) {
            ++continuations;
            open.EndPage();
            open.Append();
            write(open, Bold, 10, {20, 20, 300, 20}, Left, QStringLiteral("Continuación"));
            return TextFlow::Area{50, 400};
        }, 400);
        writeFree(document, Medium, 9, {20, 100, 280, 900}, Justified, left.join(QLatin1Char('\r')));
        writeFree(document, Medium, 9, {310, 100, 280, 900}, Left, right.join(QLatin1Char('\r')));
        writeFree(document, Medium, 9, {20, 500, 280, 900}, Left, below.join(QLatin1Char('\r')));
        write(document, Bold, 10, {20, 300, 280, 20}, Left, QStringLiteral("Bloque"));
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        document.InsertPicture(picture, 310, 250, 100, 50);
        document.MoveTo(10, 728);
        document.LineTo(600, 728);
        document.StrokePath();
    });
    EXPECT_EQ(printed(pdf, QStringLiteral("izq")), left);
    EXPECT_EQ(printed(pdf, QStringLiteral("der")), right);
    EXPECT_EQ(printed(pdf, QStringLiteral("aba")), below);
    EXPECT_EQ(pdf.overlappingWords(), QStringList());
    EXPECT_EQ(continuations, pdf.pageCount() - 1);
    for (const PdfReadBack::Word& word : pdf.words(0)) {
        if (word.text.startsWith(QStringLiteral("izq"))) {
            EXPECT_LT(word.box.bottom(), 300) << word.text.toStdString();
        }
        if (word.text.startsWith(QStringLiteral("der"))) {
            EXPECT_LT(word.box.bottom(), 250) << word.text.toStdString();
        }
        if (word.text.startsWith(QStringLiteral("aba"))) {
            EXPECT_LT(word.box.bottom(), 728) << word.text.toStdString();
        }
    }
    ASSERT_GE(pdf.pageCount(), 2);
    for (int page = 1; page < pdf.pageCount(); ++page) {
        EXPECT_EQ(pdf.rowAt(page, 20), QStringLiteral("Continuación"));
        for (const PdfReadBack::Word& word : pdf.words(page)) {
            if (word.text == QStringLiteral("Continuación"))
                continue;
            EXPECT_GE(word.box.top(), 49) << word.text.toStdString();
            EXPECT_LE(word.box.bottom(), 400) << word.text.toStdString();
        }
    }
    // The right column ends on the first continuation page, beside the left one.
    EXPECT_TRUE(pdf.rowAt(1, 50, 300).startsWith(QStringLiteral("der")));
    EXPECT_TRUE(pdf.rowAt(1, 50, 0, 300).startsWith(QStringLiteral("izq")));
    // The text below the left column starts once that column has ended, never before: read in
    // order, nothing stands between a text and its continuation.
    EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("aba")));
    int end = 0;
    while (end < pdf.pageCount() && !pdf.text(end).contains(QStringLiteral("izq70")))
        ++end;
    ASSERT_LT(end, pdf.pageCount());
    EXPECT_GT(pdf.boxOf(end, QStringLiteral("aba01")).top(), pdf.boxOf(end, QStringLiteral("izq70")).bottom());
    EXPECT_TRUE(scriptedDialogs().messages().isEmpty());
}

// A list of lines stacked under a first text (the diagnoses), a closing text below them: each line
// stands at its place while the one above keeps to its line, goes right below it when it wraps, and
// follows it to the next page when it goes on there, the closing text after the last of them.
TEST_F(TextFlowTest, StackedTextsStandBelowTheWrappedTextAboveThemAndFollowIt)
{
    const struct {
        int firstLines;
        int pages;
    } cases[] = {{1, 1}, {4, 1}, {80, 2}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.firstLines);
        const QStringList first = numbered(QStringLiteral("uno"), item.firstLines);
        const PdfReadBack pdf = written(QStringLiteral("stacked.pdf"), [&](MyDynaPDFMBS& document) {
            const Heading heading{QStringLiteral("Times"), Bold, 10, {20, 185, 500, 20}, Left, QStringLiteral("Lista:")};
            writeFreeUnder(document, heading, QStringLiteral("Times"), Light, 9, {20, 200, 500, 20}, Left,
                           first.join(QLatin1Char('\r')));
            document.Flow.addReadingOn(QStringLiteral("Times"), Light, 9, {20, 210, 500, 20}, Left, QStringLiteral("dos01"), 0);
            document.Flow.addReadingOn(QStringLiteral("Times"), Light, 9, {20, 220, 500, 20}, Left, QStringLiteral("tres01"), 0);
            writeFreeUnder(document, {QStringLiteral("Times"), Bold, 10, {20, 300, 500, 20}, Left, QStringLiteral("Cierre:")},
                           QStringLiteral("Times"), Light, 9, {20, 315, 500, 20}, Left, QStringLiteral("cuatro01"));
        });
        EXPECT_EQ(pdf.pageCount(), item.pages);
        EXPECT_EQ(printed(pdf, QStringLiteral("uno")), first);
        EXPECT_EQ(printed(pdf, QStringLiteral("(dos|tres|cuatro)")),
                  QStringList({QStringLiteral("dos01"), QStringLiteral("tres01"), QStringLiteral("cuatro01")}));
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        const int last = pdf.pageCount() - 1;
        const QRectF end = pdf.boxOf(last, first.last());
        const QRectF second = pdf.boxOf(last, QStringLiteral("dos01"));
        const QRectF third = pdf.boxOf(last, QStringLiteral("tres01"));
        if (item.firstLines == 1) {
            EXPECT_NEAR(second.top(), pdf.boxOf(0, QStringLiteral("uno01")).top() + 10, 0.5);
            EXPECT_NEAR(third.top(), second.top() + 10, 0.5);
            EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("Cierre:")).top(), pdf.boxOf(0, QStringLiteral("Lista:")).top() + 115, 0.5);
        } else {
            EXPECT_GE(second.top(), end.bottom() - 0.5);
            EXPECT_LT(second.top(), end.bottom() + 4);
            EXPECT_GE(third.top(), second.bottom() - 0.5);
        }
        EXPECT_GE(pdf.boxOf(last, QStringLiteral("Cierre:")).top(), third.bottom());
    }
}

// Without a continuation of its own a document continues on blank pages; ending the page draws
// the texts, so nothing is lost when a printout forgets nothing but the call.
TEST_F(TextFlowTest, WithoutAContinuationTheRestGoesOnBlankPages)
{
    const QStringList lines = numbered(QStringLiteral("renglon"), 120);
    const PdfReadBack pdf = written(QStringLiteral("blank.pdf"), [&](MyDynaPDFMBS& document) {
        writeFree(document, Light, 10, {20, 600, 500, 50}, Left, lines.join(QLatin1Char('\n')));
    });
    EXPECT_EQ(printed(pdf, QStringLiteral("renglon")), lines);
    ASSERT_GE(pdf.pageCount(), 3);
    EXPECT_NEAR(pdf.boxOf(1, pdf.wordsInRows(1).value(0)).top(), TextFlow::BlankPage.top, 3);
    EXPECT_EQ(pdf.overlappingWords(), QStringList());
}

// A text pushed down onto what the page already drew across its first line (a footer) is never
// written over it: it starts on the next page, and what stands below it in its column follows it.
TEST_F(TextFlowTest, ATextPlacedOnTheFooterStartsOnTheNextPage)
{
    const PdfReadBack pdf = written(QStringLiteral("footer.pdf"), [](MyDynaPDFMBS& document) {
        write(document, Light, 8, {20, 740, 500, 20}, Left, QStringLiteral("Teléfonos: 555 0100"));
        writeFree(document, Bold, 10, {20, 741, 500, 20}, Left, QStringLiteral("Película lagrimal."));
        writeFree(document, Bold, 10, {20, 760, 500, 20}, Left, QStringLiteral("Segmento anterior."));
    });
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.wordsInRows(0), QStringList({QStringLiteral("Teléfonos:"), QStringLiteral("555"),
                                               QStringLiteral("0100")}));
    EXPECT_EQ(pdf.wordsInRows(1), QStringList({QStringLiteral("Película"), QStringLiteral("lagrimal."),
                                               QStringLiteral("Segmento"), QStringLiteral("anterior.")}));
    EXPECT_EQ(pdf.overlappingWords(), QStringList());
}

// A heading is drawn only with the first line of its text under it: where that line would stand
// on what the page drew (a footer) or past the page's printable bottom, both start on the next
// page, the heading printed once. Where both fit they keep their places.
TEST_F(TextFlowTest, AHeadingStartsOnlyWithTheFirstLineOfItsText)
{
    const struct {
        const char* name;
        double headingTop;
        double textTop;
        double size;
        bool footer;
        int page;
    } cases[] = {
        {"first line on the footer", 718, 733, 9, true, 1},
        {"first line past the printable bottom", 755, 770, 6, false, 1},
        {"both above the footer", 700, 712, 9, true, 0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const PdfReadBack pdf = written(QStringLiteral("heading.pdf"), [&](MyDynaPDFMBS& document) {
            if (item.footer) {
                document.MoveTo(10, 728);
                document.LineTo(600, 728);
                document.StrokePath();
                write(document, Light, 8, {20, 735, 500, 20}, Left, QStringLiteral("Teléfonos: 555 0100"));
            }
            writeFreeUnder(document, {QStringLiteral("Times"), Bold, 10, {20, item.headingTop, 500, 20}, Left,
                                      QStringLiteral("Médico:")},
                           QStringLiteral("Times"), Light, item.size, {20, item.textTop, 500, 20}, Left,
                           QStringLiteral("Nombre del Médico"));
        });
        EXPECT_EQ(printed(pdf, QStringLiteral("Médico:")), QStringList{QStringLiteral("Médico:")});
        EXPECT_EQ(pdf.pageCount(), item.page + 1);
        if (pdf.pageCount() != item.page + 1)
            continue;
        const QRectF heading = pdf.boxOf(item.page, QStringLiteral("Médico:"));
        const QRectF text = pdf.boxOf(item.page, QStringLiteral("Nombre"));
        ASSERT_FALSE(heading.isEmpty());
        ASSERT_FALSE(text.isEmpty());
        EXPECT_NEAR(text.top() - heading.top(), item.textTop - item.headingTop, 1);
        if (item.page == 0) {
            EXPECT_NEAR(heading.top(), item.headingTop, 2);
        }
        EXPECT_LT(text.bottom(), item.footer && item.page == 0 ? 728 : 774 + 2);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

// A closing block (a signature) kept below the rows of a form moves as far as they moved, but
// never onto the footer: it stands as low as the page leaves it room above the footer rule.
TEST_F(TextFlowTest, AClosingBlockBelowRowsThatMovedStaysAboveTheFooter)
{
    const QString wrapping = QStringLiteral("uno dos tres cuatro cinco seis siete ocho nueve diez once doce trece");
    for (const double signatureTop : {600.0, 715.0}) {
        SCOPED_TRACE(signatureTop);
        const PdfReadBack pdf = written(QStringLiteral("closing.pdf"), [&](MyDynaPDFMBS& document) {
            document.MoveTo(10, 728);
            document.LineTo(600, 728);
            document.StrokePath();
            write(document, Light, 8, {20, 735, 500, 20}, Left, QStringLiteral("Teléfonos: 555 0100"));
            QList<LayoutItem> items{
                LayoutItems::row({wrapping, {20, 100, 60, 20}, Left, Light, 9}),
                {QStringLiteral("Texto fijo"), {20, 110, 500, 20}, Left, Light, 9},
            };
            items += LayoutItems::closing({{QStringLiteral("Nombre y Firma del Médico"), {20, signatureTop, 500, 20},
                                            Centred, Medium, 8}});
            LayoutItems::draw(document, items);
        });
        ASSERT_EQ(pdf.pageCount(), 1);
        const double moved = pdf.boxOf(0, QStringLiteral("Texto")).top() - 110;
        ASSERT_GT(moved, 10);
        const QRectF signature = pdf.boxOf(0, QStringLiteral("Firma"));
        ASSERT_FALSE(signature.isEmpty());
        EXPECT_LT(signature.bottom(), 728);
        EXPECT_GT(signature.top(), signatureTop - 1);
        if (signatureTop + moved + 12 < 728) {
            EXPECT_NEAR(signature.top(), signatureTop + moved, 1);
        }
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

// A report of any length closed by a signature (its physician's name and caption) on pages with a
// footer rule: the signature follows the report's last line on the same page, where the page leaves
// it room, or takes the report's last lines along to the next page; it never stands there alone,
// and no page is added for it that the report's lines could share.
TEST_F(TextFlowTest, AClosingBlockNeverStandsAloneOnAPage)
{
    // From a report that ends near the foot of its first page to one that fills its second, line
    // after line.
    for (int count = 45; count <= 115; ++count) {
        SCOPED_TRACE(count);
        const QStringList report = numbered(QStringLiteral("informe"), count);
        const PdfReadBack pdf = written(QStringLiteral("alone.pdf"), [&](MyDynaPDFMBS& document) {
            footedPages(document);
            writeFree(document, Light, 10, {20, 100, 500, 900}, Left, report.join(QLatin1Char('\r')));
            signature(document);
        });
        EXPECT_EQ(printed(pdf, QStringLiteral("informe")), report);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        const int last = pdf.pageCount() - 1;
        const QRectF name = pdf.boxOf(last, QStringLiteral("Pérez"));
        const QRectF caption = pdf.boxOf(last, QStringLiteral("Firma"));
        const QRectF end = pdf.boxOf(last, report.last());
        EXPECT_FALSE(caption.isEmpty());
        EXPECT_FALSE(end.isEmpty()) << "the signature stands alone on page " << last + 1;
        if (name.isEmpty() || caption.isEmpty() || end.isEmpty())
            continue;
        EXPECT_LT(caption.bottom(), FooterRule);
        // After the report's last line, with lines of it above it on its page.
        EXPECT_GT(name.top(), end.bottom());
        EXPECT_LT(name.top(), end.bottom() + 12);
        // Lines taken along only where the page before had no room for the signature after them.
        const qsizetype here = pdf.wordsInRows(last).filter(QStringLiteral("informe")).size();
        if (last > 0 && here <= 2) {
            const QRectF before = pdf.boxOf(last - 1, report.at(report.size() - here - 1));
            const double pitch = before.top() - pdf.boxOf(last - 1, report.at(report.size() - here - 2)).top();
            EXPECT_GT(before.bottom() + here * pitch + 9 + SignatureHeight, FooterRule);
        }
    }
}

// A signature that closes the printout signs after its last text: at its place on the first page
// while the first page's texts fit there, else after the texts of the page the layout writes next.
TEST_F(TextFlowTest, ASignatureClosingThePrintoutSignsAfterItsLastText)
{
    for (const int count : {20, 70}) {
        SCOPED_TRACE(count);
        const QStringList report = numbered(QStringLiteral("informe"), count);
        const QStringList second = numbered(QStringLiteral("segunda"), 5);
        const PdfReadBack pdf = written(QStringLiteral("printout.pdf"), [&](MyDynaPDFMBS& document) {
            footedPages(document);
            writeFree(document, Light, 10, {20, 100, 500, 900}, Left, report.join(QLatin1Char('\r')));
            LayoutItems::draw(document,
                              LayoutItems::closingPrintout(
                                  {{QStringLiteral("Dr. Juan Pérez"), {20, 600, 500, 20}, Centred, Light, 9},
                                   {QStringLiteral("Nombre y Firma del Médico"), {20, 615, 500, 20}, Centred, Light, 8}}));
            // The layout's second page.
            document.EndPage();
            document.Append();
            writeFree(document, Light, 10, {20, 100, 500, 300}, Left, second.join(QLatin1Char('\r')));
        });
        EXPECT_EQ(printed(pdf, QStringLiteral("informe")), report);
        EXPECT_EQ(printed(pdf, QStringLiteral("segunda")), second);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        const bool fits = count == 20;
        const int signedOn = fits ? 0 : pdf.pageCount() - 1;
        const QRectF name = pdf.boxOf(signedOn, QStringLiteral("Pérez"));
        ASSERT_FALSE(name.isEmpty()) << "no signature on page " << signedOn + 1;
        EXPECT_NEAR(name.top(), 600, 1);
        if (fits) {
            EXPECT_GT(name.top(), pdf.boxOf(0, report.last()).bottom());
        } else {
            EXPECT_GT(name.top(), pdf.boxOf(signedOn, second.last()).bottom());
            for (int page = 0; page < signedOn; ++page)
                EXPECT_TRUE(pdf.boxOf(page, QStringLiteral("Pérez")).isEmpty()) << "signed on page " << page + 1;
        }
    }
}

// A signature after a drug table never stands alone on a page: the table hands its last row to
// the next page with it, and only when its page has no room for the signature after that.
TEST_F(TextFlowTest, AClosingBlockAfterATableKeepsItsLastRowWithIt)
{
    constexpr double RowHeight = 12;
    for (int count = 40; count <= 110; ++count) {
        SCOPED_TRACE(count);
        const QStringList rows = numbered(QStringLiteral("farmaco"), count);
        const PdfReadBack pdf = written(QStringLiteral("table.pdf"), [&](MyDynaPDFMBS& document) {
            footedPages(document);
            std::shared_ptr<pdf::DynaPDFTableMBS> table = document.CreateTable(count, 2, 500, RowHeight);
            for (const QString& row : rows) {
                const int added = table->AddRow(0);
                table->SetCellText(added, 0, 0, 0, row);
                table->SetCellText(added, 1, 0, 0, QStringLiteral("una tableta cada ocho horas"));
            }
            constexpr double AnyRoom = 1000;
            document.Flow.addTable({20, 100, 500, 900}, RowHeight, FlowedTable::drawing(table, 20, 0, AnyRoom),
                                   FlowedTable::measuring(table, 20, 0, AnyRoom));
            signature(document);
        });
        EXPECT_EQ(printed(pdf, QStringLiteral("farmaco")), rows);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        const int last = pdf.pageCount() - 1;
        const QRectF name = pdf.boxOf(last, QStringLiteral("Pérez"));
        const QRectF caption = pdf.boxOf(last, QStringLiteral("Firma"));
        const QRectF end = pdf.boxOf(last, rows.last());
        ASSERT_FALSE(caption.isEmpty());
        ASSERT_FALSE(end.isEmpty()) << "the signature stands alone on page " << last + 1;
        EXPECT_LT(caption.bottom(), FooterRule);
        EXPECT_GT(name.top(), end.bottom());
        // A row taken along only where the page before had no room for the signature after it.
        const qsizetype here = pdf.wordsInRows(last).filter(QStringLiteral("farmaco")).size();
        if (last > 0 && here == 1) {
            const QRectF before = pdf.boxOf(last - 1, rows.at(rows.size() - here - 1));
            EXPECT_GT(before.bottom() + here * RowHeight + 9 + SignatureHeight, FooterRule);
        }
    }
}

// A block whose place the head moved onto the footer (a signature under a name of three lines),
// or past its rule among its texts, stays on its page, as low as the footer leaves it room above
// the rule, with the short text it closes.
TEST_F(TextFlowTest, AClosingBlockPushedOntoTheFooterStaysAboveIt)
{
    for (const double place : {724.0, 734.0}) {
        SCOPED_TRACE(place);
        const PdfReadBack pdf = written(QStringLiteral("pushed.pdf"), [&](MyDynaPDFMBS& document) {
            document.Flow.setPageBottom(728);
            document.MoveTo(10, 728);
            document.LineTo(600, 728);
            document.StrokePath();
            write(document, Light, 8, {20, 730, 500, 20}, Left, QStringLiteral("Av. Reforma 123"));
            write(document, Light, 8, {20, 740, 500, 20}, Left, QStringLiteral("Teléfonos: 555 0100"));
            writeFree(document, Medium, 9, {20, 174, 570, 700}, Justified, QStringLiteral("Se hace constar que acudió."));
            LayoutItems::draw(document, LayoutItems::closing({{QStringLiteral("Nombre y Firma del Médico"),
                                                               {20, place, 500, 20}, Centred, Medium, 8}}));
        });
        ASSERT_EQ(pdf.pageCount(), 1);
        const QRectF caption = pdf.boxOf(0, QStringLiteral("Firma"));
        ASSERT_FALSE(caption.isEmpty());
        EXPECT_LT(caption.bottom(), 728);
        EXPECT_GT(caption.top(), 712);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

// A tall head pushes the texts of a half sheet past its bottom while the block that closes them
// keeps its place above theirs: the block still follows their end, on the page where they print,
// and never stands on a page before them.
TEST_F(TextFlowTest, AClosingBlockFollowsTheTextsAHeadPushedOntoTheNextPage)
{
    const PdfReadBack pdf = written(QStringLiteral("pushed-below.pdf"), [](MyDynaPDFMBS& document) {
        document.Flow.setContinuation(
            [](MyDynaPDFMBS& open) {
                open.EndPage();
                open.Append();
                write(open, Light, 10, {40, 100, 300, 20}, Left, QStringLiteral("Paciente"));
                return TextFlow::Area{150, 350};
            },
            350);
        document.Flow.setPageBottom(350);
        write(document, Light, 10, {40, 100, 300, 20}, Left, QStringLiteral("Paciente"));
        writeFree(document, Medium, 9, {67, 358, 500, 10}, Left, QStringLiteral("signos TA 120/80"));
        document.Flow.addReadingOn(QStringLiteral("Times"), Medium, 9, {40, 388, 500, 400}, Justified,
                                   QStringLiteral("tratamiento reposo"), TextFlow::Gap);
        document.Flow.addBlock({50, 305, 300, 10}, 11, [](MyDynaPDFMBS& open, double shift) {
            write(open, Bold, 11, {50, 305 + shift, 300, 10}, Left, QStringLiteral("aviso final"));
        });
    });
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(pdf.boxOf(0, QStringLiteral("aviso")).isEmpty()) << "the block prints before the texts it closes";
    const QRectF notice = pdf.boxOf(1, QStringLiteral("aviso"));
    const QRectF end = pdf.boxOf(1, QStringLiteral("reposo"));
    ASSERT_FALSE(notice.isEmpty());
    ASSERT_FALSE(end.isEmpty());
    EXPECT_GT(notice.top(), end.bottom());
    EXPECT_LT(notice.top(), end.bottom() + 14);
    EXPECT_EQ(pdf.overlappingWords(), QStringList());
}

// An item the layout puts below the room its continued texts take (the next appointment of a
// prescription pad, under the drug lines' room) keeps its place on the page where the text above
// it ends, whether that text ends half-way down or fills its room: that text never reaches into it.
TEST_F(TextFlowTest, AnItemBelowTheRoomOfTheContinuedTextKeepsItsPlaceOnTheLastPage)
{
    for (const int count : {57, 50}) {
        SCOPED_TRACE(count);
        const QStringList lines = numbered(QStringLiteral("renglon"), count);
        const PdfReadBack pdf = written(QStringLiteral("kept.pdf"), [&](MyDynaPDFMBS& document) {
            document.Flow.setContinuation(
                [](MyDynaPDFMBS& open) {
                    open.EndPage();
                    open.Append();
                    write(open, Light, 10, {80, 35, 300, 20}, Left, QStringLiteral("Paciente"));
                    return TextFlow::Area{80, 340};
                },
                340);
            write(document, Light, 10, {80, 35, 300, 20}, Left, QStringLiteral("Paciente"));
            writeFree(document, Medium, 9, {120, 80, 360, 430}, Left, lines.join(QLatin1Char('\r')));
            document.Flow.addClosing(QStringLiteral("Times"), Medium, 8, {120, 340, 300, 50}, Left,
                                     QStringLiteral("Un mes"));
        });
        EXPECT_EQ(printed(pdf, QStringLiteral("renglon")), lines);
        const int last = pdf.pageCount() - 1;
        ASSERT_GE(last, 1);
        EXPECT_EQ(pdf.allText().count(QStringLiteral("Un mes")), 1);
        EXPECT_NEAR(pdf.boxOf(last, QStringLiteral("Un")).top(), 340, 1);
        EXPECT_LT(pdf.boxOf(last, lines.last()).bottom(), 340);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

// A closing text too long for the room it has (a next appointment beside the notice, or alone)
// goes on with at least two of its lines on each page, never its last one alone.
TEST_F(TextFlowTest, AClosingTextThatGoesOnNeverLeavesItsLastLineAlone)
{
    for (const bool besideANotice : {true, false}) {
        for (int count = 2; count <= 34; ++count) {
            SCOPED_TRACE(testing::Message() << (besideANotice ? "beside a notice, " : "alone, ") << count << " lines");
            const QStringList lines = numbered(QStringLiteral("cita"), count);
            const PdfReadBack pdf = written(QStringLiteral("appointment.pdf"), [&](MyDynaPDFMBS& document) {
                document.Flow.setContinuation(
                    [](MyDynaPDFMBS& open) {
                        open.EndPage();
                        open.Append();
                        write(open, Light, 10, {80, 35, 300, 20}, Left, QStringLiteral("Paciente"));
                        return TextFlow::Area{80, 350};
                    },
                    350);
                document.Flow.setPageBottom(350);
                write(document, Light, 10, {80, 35, 300, 20}, Left, QStringLiteral("Paciente"));
                writeFree(document, Medium, 9, {40, 80, 500, 200}, Left, QStringLiteral("tratamiento"));
                if (besideANotice) {
                    document.Flow.addBlock({50, 200, 200, 12}, 11, [](MyDynaPDFMBS& open, double shift) {
                        write(open, Bold, 11, {50, 200 + shift, 200, 12}, Left, QStringLiteral("Aviso"));
                    });
                    document.Flow.addReadingOnBeside(QStringLiteral("Times"), Normal, 12, {440, 195, 150, 20}, Left,
                                                     lines.join(QLatin1Char('\r')));
                } else {
                    document.Flow.addClosing(QStringLiteral("Times"), Normal, 12, {120, 195, 300, 20}, Left,
                                             lines.join(QLatin1Char('\r')));
                }
            });
            EXPECT_EQ(printed(pdf, QStringLiteral("cita")), lines);
            for (int page = 0; page < pdf.pageCount(); ++page) {
                const qsizetype here = pdf.wordsInRows(page).filter(QStringLiteral("cita")).size();
                EXPECT_NE(here, 1) << "page " << page + 1 << " holds one line of the appointment";
            }
        }
    }
}

// A closing text introduced by its caption (the next appointment under "Próxima Cita:") names
// itself on every page it goes on onto, as continued, and its lines stand under that.
TEST_F(TextFlowTest, AClosingTextIntroducedByACaptionNamesItselfWhereItGoesOn)
{
    for (const int count : {12, 30}) {
        SCOPED_TRACE(count);
        const QStringList lines = numbered(QStringLiteral("cita"), count);
        const PdfReadBack pdf = written(QStringLiteral("captioned.pdf"), [&](MyDynaPDFMBS& document) {
            halfSheets(document);
            writeFree(document, Medium, 9, {40, 80, 500, 200}, Left, QStringLiteral("tratamiento"));
            document.Flow.addBlock({50, 200, 200, 12}, 11, [](MyDynaPDFMBS& open, double shift) {
                write(open, Bold, 11, {50, 200 + shift, 200, 12}, Left, QStringLiteral("Aviso"));
            });
            document.Flow.addReadingOnBeside(QStringLiteral("Times"), Normal, 12, {440, 195, 150, 20}, Left,
                                             (QStringList{QStringLiteral("Próxima Cita:")} + lines).join(QLatin1Char('\r')));
        });
        EXPECT_EQ(printed(pdf, QStringLiteral("cita")), lines);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        ASSERT_GT(pdf.pageCount(), 1);
        EXPECT_EQ(pdf.rowAt(0, pdf.boxOf(0, QStringLiteral("Próxima")).top(), 440), QStringLiteral("Próxima Cita:"));
        for (int page = 1; page < pdf.pageCount(); ++page) {
            const QStringList here = pdf.wordsInRows(page).filter(QStringLiteral("cita"));
            if (here.isEmpty())
                continue;
            const QRectF caption = pdf.boxOf(page, QStringLiteral("(continuación):"));
            ASSERT_FALSE(caption.isEmpty()) << "page " << page + 1 << " does not name the appointment";
            EXPECT_LT(caption.bottom(), pdf.boxOf(page, here.first()).top() + 1);
        }
    }
}

// A line that ends in a colon introduces what follows it: wherever the page's end falls, it
// stands on the page of the line after it, right above it, and nothing of the text is lost.
TEST_F(TextFlowTest, ACaptionNeverEndsAPage)
{
    for (int before = 55; before <= 70; ++before) {
        SCOPED_TRACE(before);
        const QStringList lines = numbered(QStringLiteral("linea"), before)
            + QStringList{QStringLiteral("Indicaciones:"), QStringLiteral("reposo"), QStringLiteral("linea99")};
        const PdfReadBack pdf = written(QStringLiteral("caption.pdf"), [&](MyDynaPDFMBS& document) {
            writeFree(document, Light, 10, {20, 80, 500, 900}, Left, lines.join(QLatin1Char('\r')));
        });
        EXPECT_EQ(printed(pdf, QStringLiteral("linea")), numbered(QStringLiteral("linea"), before) + QStringList{QStringLiteral("linea99")});
        int captionPage = -1;
        int nextPage = -1;
        for (int page = 0; page < pdf.pageCount(); ++page) {
            if (!pdf.boxOf(page, QStringLiteral("Indicaciones:")).isEmpty())
                captionPage = page;
            if (!pdf.boxOf(page, QStringLiteral("reposo")).isEmpty())
                nextPage = page;
        }
        ASSERT_GE(captionPage, 0);
        EXPECT_EQ(captionPage, nextPage);
    }
}

// A text that runs into what the layout placed below it in its column (the next section, a closing
// block) is not cut there: it takes the room its page has, down to the footer, and what stands
// below moves after its end, on the page where it ends. What it does not reach keeps its place.
TEST_F(TextFlowTest, ATextThatRunsOnFillsItsPageAndWhatStandsBelowFollowsItsEnd)
{
    const struct {
        int lines;
        int pages;
        bool secondMoves; // the next section stands under the first text's end, not at its place
    } cases[] = {{3, 1, false}, {4, 1, true}, {70, 2, true}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.lines);
        const QStringList first = numbered(QStringLiteral("uno"), item.lines);
        const PdfReadBack pdf = written(QStringLiteral("fills.pdf"), [&](MyDynaPDFMBS& document) {
            document.MoveTo(10, FooterRule);
            document.LineTo(600, FooterRule);
            document.StrokePath();
            write(document, Light, 8, {20, 735, 500, 20}, Left, QStringLiteral("Teléfonos: 555 0100"));
            const auto section = [&](double top, const QString& caption, const QString& text) {
                writeFreeUnder(document, {QStringLiteral("Times"), Bold, 10, {20, top, 570, 20}, Left, caption},
                               QStringLiteral("Times"), Regular, 9, {20, top + 10, 570, 20}, Justified, text);
            };
            section(200, QStringLiteral("Primera:"), first.join(QLatin1Char('\r')));
            section(250, QStringLiteral("Segunda:"), QStringLiteral("dos01"));
            section(400, QStringLiteral("Tercera:"), QStringLiteral("tres01"));
            document.Flow.addBlock({20, 650, 570, 10}, 8, [](MyDynaPDFMBS& open, double shift) {
                write(open, Medium, 8, {20, 650 + shift, 570, 10}, Centred, QStringLiteral("Firma del Médico"));
            });
        });
        ASSERT_EQ(pdf.pageCount(), item.pages);
        EXPECT_EQ(printed(pdf, QStringLiteral("uno")), first);
        EXPECT_EQ(printed(pdf, QStringLiteral("(Segunda|dos|Tercera|tres|Firma)")),
                  QStringList({QStringLiteral("Segunda:"), QStringLiteral("dos01"), QStringLiteral("Tercera:"),
                               QStringLiteral("tres01"), QStringLiteral("Firma")}));
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        const int last = item.pages - 1;
        const QRectF end = pdf.boxOf(last, first.last());
        const QRectF second = pdf.boxOf(last, QStringLiteral("Segunda:"));
        if (item.secondMoves) {
            EXPECT_GE(second.top(), end.bottom() - 0.5);
            EXPECT_LT(second.top(), end.bottom() + 10);
        } else {
            EXPECT_NEAR(second.top(), 250, 2);
        }
        if (item.pages == 1) {
            EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("Tercera:")).top(), 400, 2);
            EXPECT_NEAR(pdf.boxOf(0, QStringLiteral("Firma")).top(), 650, 2);
            continue;
        }
        // Page 1 is filled down to the footer rule, to within a line, nothing of the text under it.
        double firstPageEnd = 0;
        for (const PdfReadBack::Word& word : pdf.words(0)) {
            if (word.text.startsWith(QStringLiteral("uno")))
                firstPageEnd = std::max(firstPageEnd, word.box.bottom());
        }
        EXPECT_GT(firstPageEnd, FooterRule - 12);
        EXPECT_LE(firstPageEnd, FooterRule);
        EXPECT_GT(pdf.boxOf(last, QStringLiteral("Tercera:")).top(), pdf.boxOf(last, QStringLiteral("dos01")).bottom());
        EXPECT_GT(pdf.boxOf(last, QStringLiteral("Firma")).top(), pdf.boxOf(last, QStringLiteral("tres01")).bottom());
    }
}

// A section laid out above the end of a text that goes on past the page (moved down there by the
// texts above it) waits for that text's continuation: it never stands between the text and it.
TEST_F(TextFlowTest, ASectionMovedUnderATextThatGoesOnWaitsForItsContinuation)
{
    const QStringList first = numbered(QStringLiteral("uno"), 40);
    const QStringList second = numbered(QStringLiteral("dos"), 40);
    const PdfReadBack pdf = written(QStringLiteral("waits.pdf"), [&](MyDynaPDFMBS& document) {
        writeFree(document, Regular, 9, {20, 100, 570, 20}, Left, first.join(QLatin1Char('\r')));
        document.Flow.addReadingOn(QStringLiteral("Times"), Regular, 9, {20, 110, 570, 20}, Left,
                                   second.join(QLatin1Char('\r')), 0);
        writeFreeUnder(document, {QStringLiteral("Times"), Bold, 10, {20, 250, 570, 20}, Left, QStringLiteral("Tercera:")},
                       QStringLiteral("Times"), Regular, 9, {20, 260, 570, 20}, Left, QStringLiteral("tres01"));
        document.Flow.addBlock({20, 700, 570, 10}, 8, [](MyDynaPDFMBS& open, double shift) {
            write(open, Medium, 8, {20, 700 + shift, 570, 10}, Centred, QStringLiteral("Firma del Médico"));
        });
    });
    ASSERT_GE(pdf.pageCount(), 2);
    QStringList order;
    for (const PdfReadBack::PlacedWord& placed : pdf.wordsInReadingOrder())
        order << placed.word.text;
    const QStringList closing{QStringLiteral("Tercera:"), QStringLiteral("tres01"), QStringLiteral("Firma")};
    EXPECT_EQ(order.filter(QRegularExpression(QStringLiteral("^(uno|dos|Tercera|tres|Firma)"))), first + second + closing);
    EXPECT_EQ(pdf.overlappingWords(), QStringList());
}

// An examination reading on under the vital signs, then its laboratory section and the diagnoses
// with the treatment: with a long word in every field the examination goes on past the page, and
// the diagnoses and treatment come only after its continuation, in the order they were laid out.
TEST_F(TextFlowTest, DiagnosesUnderATextThatGoesOnWaitForItsContinuation)
{
    const QString word(400, QLatin1Char('w'));
    const QStringList examination = numbered(QStringLiteral("uno"), 40);
    const PdfReadBack pdf = written(QStringLiteral("diagnoses.pdf"), [&](MyDynaPDFMBS& document) {
        // Vital signs long enough to end below where the diagnoses were laid out.
        writeFree(document, Medium, 9, {20, 330, 570, 590}, Justified, QStringList(5, word).join(QLatin1Char(' ')));
        document.Flow.addReadingOn(QStringLiteral("Times"), Regular, 9, {20, 340, 570, 20}, Justified,
                                   word + QLatin1Char('\r') + examination.join(QLatin1Char('\r')), 0);
        writeFreeUnder(document, {QStringLiteral("Times"), Bold, 10, {20, 430, 570, 20}, Left, QStringLiteral("Lab:")},
                       QStringLiteral("Times"), Regular, 9, {20, 445, 570, 20}, Justified, QStringLiteral("lab ") + word);
        QList<LayoutItem> items{
            {QStringLiteral("Diagnósticos:"), {20, 540, 570, 20}, Left, Bold, 10},
            LayoutItems::freeText({QStringLiteral("dx1 ") + word, {20, 555, 570, 20}, Left, Light, 9}),
            LayoutItems::readingOn({QStringLiteral("dx2 ") + word, {20, 565, 570, 20}, Left, Light, 9}, 0),
            {QStringLiteral("Tratamiento."), {20, 615, 570, 20}, Left, Bold, 10},
            LayoutItems::readingOn({QStringLiteral("tx ") + word, {20, 630, 570, 20}, Justified, Regular, 9}, 10),
        };
        LayoutItems::draw(document, items);
    });
    ASSERT_GE(pdf.pageCount(), 2);
    QStringList order;
    for (const PdfReadBack::PlacedWord& placed : pdf.wordsInReadingOrder())
        order << placed.word.text;
    const QStringList expected = examination + QStringList{QStringLiteral("Lab:"), QStringLiteral("lab"),
        QStringLiteral("Diagnósticos:"), QStringLiteral("dx1"), QStringLiteral("dx2"), QStringLiteral("Tratamiento."),
        QStringLiteral("tx")};
    EXPECT_EQ(order.filter(QRegularExpression(QStringLiteral("^(uno|Lab|lab|Diag|dx|Trat|tx$)"))), expected);
    EXPECT_EQ(pdf.overlappingWords(), QStringList());
}

// On a half sheet, whose continuation pages end at its middle, a text that runs past the signature's
// place fills page 1 only down to where those pages end, never over the sheet's lower half; the
// signature follows its end. An item laid out below that end (a pad's own field) still ends the
// text above it, as it always has; a text with nothing placed below it keeps the page's own bottom.
TEST_F(TextFlowTest, ATextThatRunsOnFillsNoMoreThanTheRoomItsContinuationPagesHave)
{
    constexpr double SheetEnd = 350;
    const QStringList lines = numbered(QStringLiteral("uno"), 60);
    const struct {
        const char* name;
        double itemTop;      // 0: nothing below the text
        double firstPageEnd; // 0: the text ends on page 1
    } cases[] = {
        {"signature inside the sheet", 320, SheetEnd},
        {"field below the sheet's end", 380, 380},
        {"nothing below", 0, 0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const PdfReadBack pdf = written(QStringLiteral("half.pdf"), [&](MyDynaPDFMBS& document) {
            document.Flow.setContinuation(
                [](MyDynaPDFMBS& open) {
                    open.EndPage();
                    open.Append();
                    return TextFlow::Area{50, SheetEnd};
                },
                SheetEnd);
            writeFree(document, Regular, 9, {20, 100, 570, 20}, Left, lines.join(QLatin1Char('\r')));
            if (item.itemTop > 0)
                writeFree(document, Medium, 8, {20, item.itemTop, 570, 20}, Centred, QStringLiteral("Firma del Médico"));
        });
        EXPECT_EQ(printed(pdf, QStringLiteral("uno")), lines);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
        if (item.firstPageEnd == 0) {
            EXPECT_EQ(pdf.pageCount(), 1);
            continue;
        }
        double firstPageEnd = 0;
        for (const PdfReadBack::Word& word : pdf.words(0)) {
            if (word.text.startsWith(QStringLiteral("uno")))
                firstPageEnd = std::max(firstPageEnd, word.box.bottom());
        }
        EXPECT_GT(firstPageEnd, item.firstPageEnd - 12);
        EXPECT_LE(firstPageEnd, item.firstPageEnd);
        const int last = pdf.pageCount() - 1;
        EXPECT_GT(pdf.boxOf(last, QStringLiteral("Firma")).top(), pdf.boxOf(last, lines.last()).bottom());
    }
}

// A text that reads on from the one above it (diagnoses under a report) starts a blank line under
// that text's end wherever it ends, at its own place when there is none, and on the next page when
// what stands below (a signature) leaves it no room.
TEST_F(TextFlowTest, AFollowingTextStartsUnderTheEndOfTheTextAboveIt)
{
    const struct {
        const char* name;
        int reportLines;
        bool signature; // a fixed text at 300, in the texts' column
        int page;       // where the caption stands
        double top;     // its top there; 0: under the report's last line
    } cases[] = {
        {"short report", 3, true, 0, 0},
        {"no report", 0, true, 0, 100},
        {"report up to the signature", 17, true, 1, TextFlow::BlankPage.top},
        {"report past the page", 80, false, 1, 0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const QStringList report = numbered(QStringLiteral("informe"), item.reportLines);
        const PdfReadBack pdf = written(QStringLiteral("following.pdf"), [&](MyDynaPDFMBS& document) {
            writeFree(document, Light, 10, {20, 100, 500, 900}, Left, report.join(QLatin1Char('\r')));
            document.Flow.addReadingOn(QStringLiteral("Times"), Light, 10, {20, 112, 500, 10}, Left,
                                       QStringLiteral("dx01\ndx02"), 10,
                                       Heading{QStringLiteral("Times"), Medium, 10, {20, 100, 500, 10}, Left,
                                               QStringLiteral("Diagnósticos:")});
            if (item.signature)
                write(document, Light, 10, {20, 300, 500, 10}, Left, QStringLiteral("Firma"));
        });
        EXPECT_EQ(printed(pdf, QStringLiteral("informe")), report);
        if (item.signature && !report.isEmpty()) {
            EXPECT_LT(pdf.boxOf(0, report.last()).bottom(), 300); // ended above the signature
        }
        EXPECT_EQ(printed(pdf, QStringLiteral("dx")), (QStringList{QStringLiteral("dx01"), QStringLiteral("dx02")}));
        const QRectF caption = pdf.boxOf(item.page, QStringLiteral("Diagnósticos:"));
        ASSERT_FALSE(caption.isEmpty());
        if (item.top > 0) {
            EXPECT_NEAR(caption.top(), item.top, 3);
        } else {
            const QRectF end = pdf.boxOf(item.page, report.last());
            EXPECT_GT(caption.top(), end.bottom());
            EXPECT_LT(caption.top(), end.bottom() + 14);
        }
        EXPECT_GT(pdf.boxOf(item.page, QStringLiteral("dx01")).top(), caption.bottom() - 1);
        EXPECT_EQ(pdf.overlappingWords(), QStringList());
    }
}

// A title centred in a box that a narrow logo moved right runs into the column beside it on its
// line: its box ends before that column. A title whose words keep clear of the column stands
// exactly as laid out.
TEST_F(TextFlowTest, ALayoutItemWhoseWordsWouldReachTheItemBesideItEndsBeforeIt)
{
    const QString title = QStringLiteral("DATOS CLÍNICOS Y DIAGNÓSTICOS");
    const QString column = QStringLiteral("TRATAMIENTO, SELLO Y  FIRMA DEL MÉDICO"); // two lines
    const auto items = [&](double titleX) {
        return QList<LayoutItem>{
            {title, {titleX, 145, 380, 100}, Centred, Medium, 14},
            {column, {420, 155, 170, 500}, Centred, Bold, 8},
        };
    };
    for (const double titleX : {50.0, 133.0}) {
        SCOPED_TRACE(titleX);
        const PdfReadBack drawn = written(QStringLiteral("beside.pdf"), [&](MyDynaPDFMBS& document) {
            LayoutItems::draw(document, items(titleX));
        });
        EXPECT_EQ(drawn.overlappingWords(), QStringList());
        EXPECT_EQ(drawn.rowAt(0, 145, 0, 612), title);
        EXPECT_LT(drawn.boxOf(0, QStringLiteral("DIAGNÓSTICOS")).right(),
                  drawn.boxOf(0, QStringLiteral("TRATAMIENTO,")).left());
        if (titleX < 100) {
            const PdfReadBack laidOut = written(QStringLiteral("laid-out.pdf"), [&](MyDynaPDFMBS& document) {
                write(document, Medium, 14, {titleX, 145, 380, 100}, Centred, title);
            });
            EXPECT_NEAR(drawn.boxOf(0, QStringLiteral("DATOS")).left(), laidOut.boxOf(0, QStringLiteral("DATOS")).left(),
                        0.01);
        }
    }
}

} // namespace
