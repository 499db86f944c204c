#include "output/FlowedTable.h"

#include "output/MyDynaPDFMBS.h"
#include "platform/pdf/DynaPDFTableMBS.h"

#include <algorithm>
#include <vector>

namespace FlowedTable {

TextFlow::TableDrawing drawing(std::shared_ptr<pdf::DynaPDFTableMBS> table, double x, double highest, double room)
{
    return [table = std::move(table), x, highest, room](MyDynaPDFMBS&, double top, double bottom) {
        top = std::max(top, highest);
        // A table that could not be drawn (reported by the layer) has no rows left to draw.
        return table->DrawTable(x, top, std::min(bottom - top, room)) && table->HaveMore();
    };
}

TextFlow::TableMeasuring measuring(std::shared_ptr<pdf::DynaPDFTableMBS> table, double x, double highest, double room)
{
    return [table = std::move(table), x, highest, room](double top, double bottom) {
        top = std::max(top, highest);
        std::vector<pdf::DynaPDFTableMBS::RowEnd> rows;
        int next = 0;
        TextFlow::TablePart part{{}, top, true};
        // Not measured (reported by the layer): drawing it says no more.
        if (table->GetNextHeight(x, std::min(bottom - top, room), &next, &rows) < 0)
            return part;
        for (const pdf::DynaPDFTableMBS::RowEnd& row : rows) {
            part.rowEnds.push_back(top + row.bottom);
            part.end = top + row.textBottom;
        }
        part.more = next < table->GetNumRows();
        return part;
    };
}

} // namespace FlowedTable
