#pragma once

class MyDynaPDFMBS;

// The rows of a fixed layout placed from the top of the page down, within a band of columns (the
// texts that start between its left and right edges). A row stands where the layout puts it, moved
// down by as much as the rows above it were moved; when what the band already holds above that
// place reaches into it (a value that wrapped), the row goes below it, a small gap apart, and
// every row placed after it moves down with it. A page whose texts keep to their lines prints
// exactly as laid out.
class StackedRows {
public:
    StackedRows(MyDynaPDFMBS& document, double left, double right);

    // The top of a row the layout puts at y.
    double top(double y);

private:
    MyDynaPDFMBS& m_document;
    double m_left;
    double m_right;
    double m_moved = 0;
};
