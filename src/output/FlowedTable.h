#pragma once

#include "output/TextFlow.h"

#include <memory>

namespace pdf {
class DynaPDFTableMBS;
}

// A table of the PDF layer as the page's flow draws it (see TextFlow::addTable): page after page,
// from `x`, never above `highest` on a page nor further down it than `room`.
namespace FlowedTable {

// Draws the rows that fit from `top` down to `bottom`; gives whether rows remain.
TextFlow::TableDrawing drawing(std::shared_ptr<pdf::DynaPDFTableMBS> table, double x, double highest, double room);
// What drawing would draw, drawing nothing.
TextFlow::TableMeasuring measuring(std::shared_ptr<pdf::DynaPDFTableMBS> table, double x, double highest, double room);

} // namespace FlowedTable
