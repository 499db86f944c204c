#pragma once

#include <span>

// The practice's default print layout: a text for each of the 98 position, size and font-size
// columns of the `config` row, as "Valores predeterminados" of the print layout settings window
// puts them into its fields (and as the coordinate layouts place their items while the row was
// never saved). Positions and sizes are centimetres, font sizes points; the eight photo frames
// after the second are placed nowhere (the empty text).
namespace DefaultPrintLayout {

struct Value {
    const char* column;
    const char* text;
};

// Prescription, document and imaging columns, in that order, item by item.
std::span<const Value> values();

// The print tags that go with the default layout, and the prescription's "Imprimir todos los
// campos" that the window ticks with it: what the coordinate layouts print while these columns
// were never saved, so that a new practice's printouts carry the items the layout places. The
// second imaging sheet has none: one sheet prints.
std::span<const Value> tags();

} // namespace DefaultPrintLayout
