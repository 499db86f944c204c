#pragma once

#include <QString>

class MyDynaPDFMBS;

// How the clinical printouts write a text: "Times" (or another family where a layout asks for
// it), embedded, Windows-1252, set again before every text, into a box measured from the page's
// top-left corner.
namespace TimesText {

// Style words of SetFont: the weight from bit 20 up; Regular gives no weight (normal width).
enum Face : int {
    Bold = 700 << 20,
    Medium = 500 << 20,
    Normal = 400 << 20,
    Light = 300 << 20,
    Regular = 0x500,
};

enum Align : int { Left = 0, Centred = 1, Right = 2, Justified = 3 };

struct Box {
    double x;
    double y;
    double width;
    double height;
};

// The label written above a free text, which goes with the text (see TextFlow).
struct Heading {
    QString family;
    Face face;
    double size;
    Box box;
    Align align;
    QString text;
};

void write(MyDynaPDFMBS& document, Face face, double size, const Box& box, Align align, const QString& text);
void write(MyDynaPDFMBS& document, const QString& family, Face face, double size, const Box& box, Align align,
           const QString& text);

// The width of the text's widest line, written in that face and size in a box as wide as the page.
double width(MyDynaPDFMBS& document, Face face, double size, const QString& text);
double width(MyDynaPDFMBS& document, const QString& family, Face face, double size, const QString& text);

// The height of all the text's lines, written in that face and size in the box (its height aside).
double height(MyDynaPDFMBS& document, const QString& family, Face face, double size, const Box& box, Align align,
              const QString& text);

// A free text: as write, but it never runs into what stands below it on the page nor drops a line;
// what does not fit continues on further pages (see TextFlow).
void writeFree(MyDynaPDFMBS& document, const QString& family, Face face, double size, const Box& box, Align align,
               const QString& text);
void writeFree(MyDynaPDFMBS& document, Face face, double size, const Box& box, Align align, const QString& text);
// A free text under its heading (a label written above it): the heading goes wherever the text
// has to go; with an empty text it stands alone as a free text of its own, so that it still
// follows a text above it that goes on past the page.
void writeFreeUnder(MyDynaPDFMBS& document, const Heading& heading, const QString& family, Face face,
                    double size, const Box& box, Align align, const QString& text);

// As write, but a size of 0 or less, which names no font (a print setting never saved, a label
// set 3 points smaller than such a setting), leaves the item out instead of failing on the page.
void writeSized(MyDynaPDFMBS& document, Face face, double size, const Box& box, Align align, const QString& text);
void writeFreeSized(MyDynaPDFMBS& document, Face face, double size, const Box& box, Align align, const QString& text);

} // namespace TimesText
