/*
 * Sets a font on the document, then writes or measures a text with it, or queues the text for
 * later. The direct calls set family, face and size each time, because the drawing and measuring
 * calls are given no font of their own. The free variants touch no font here and hand every
 * setting on to the document's Flow. Shorter overloads fill in "Times" and forward to the full
 * ones.
 */
#include "output/TimesText.h"

#include "output/MyDynaPDFMBS.h"

namespace TimesText {

void write(MyDynaPDFMBS& document, Face face, double size, const Box& box, Align align, const QString& text)
{
    write(document, QStringLiteral("Times"), face, size, box, align, text);
}

void write(MyDynaPDFMBS& document, const QString& family, Face face, double size, const Box& box, Align align,
           const QString& text)
{
    document.SetFont(family, face, size, true, MyDynaPDFMBS::CodePage);
    document.WriteFTextEx(box.x, box.y, box.width, box.height, align, text);
}

double width(MyDynaPDFMBS& document, Face face, double size, const QString& text)
{
    return width(document, QStringLiteral("Times"), face, size, text);
}

double width(MyDynaPDFMBS& document, const QString& family, Face face, double size, const QString& text)
{
    // Measuring sets the font too, so the document is left with this family, face and size
    // afterwards.
    document.SetFont(family, face, size, true, MyDynaPDFMBS::CodePage);
    return document.GetTextWidth(text);
}

double height(MyDynaPDFMBS& document, const QString& family, Face face, double size, const Box& box, Align align,
              const QString& text)
{
    document.SetFont(family, face, size, true, MyDynaPDFMBS::CodePage);
    // Only the box's left edge and width are passed on, so changing its y or height leaves the
    // result the same.
    return document.GetFTextHeight(box.x, box.width, align, text);
}

void writeFree(MyDynaPDFMBS& document, const QString& family, Face face, double size, const Box& box, Align align,
               const QString& text)
{
    document.Flow.add(family, face, size, box, align, text);
}

void writeFree(MyDynaPDFMBS& document, Face face, double size, const Box& box, Align align, const QString& text)
{
    writeFree(document, QStringLiteral("Times"), face, size, box, align, text);
}

void writeFreeUnder(MyDynaPDFMBS& document, const Heading& heading, const QString& family, Face face, double size,
                    const Box& box, Align align, const QString& text)
{
    // A text of blanks is not empty, so it still goes out as a text with its heading attached.
    if (text.isEmpty())
        document.Flow.add(heading.family, heading.face, heading.size, heading.box, heading.align, heading.text);
    else
        document.Flow.add(family, face, size, box, align, text, heading);
}

void writeFreeSized(MyDynaPDFMBS& document, Face face, double size, const Box& box, Align align, const QString& text)
{
    if (size > 0)
        writeFree(document, face, size, box, align, text);
}

void writeSized(MyDynaPDFMBS& document, Face face, double size, const Box& box, Align align, const QString& text)
{
    // With a setting of 2, a label 3 points smaller has size -1: nothing is drawn and the
    // document's font stays unchanged.
    if (size > 0)
        write(document, face, size, box, align, text);
}

} // namespace TimesText
