#pragma once

#include <QString>
#include <optional>

class QImage;
class QMimeData;

// What a picture dragged from one slot of an imaging report to another carries: the report and
// the slot it left, besides the picture for the drag's look. A drop tells a move between slots
// of the report shown from a picture dragged in from anywhere else by these two.
namespace SlotDrag {

struct Source {
    QString reportKey;
    int slot = 0; // 0 to 9
};

QMimeData* make(const Source& source, const QImage& picture);
// The source of a drag that left a picture slot; none for any other drag.
std::optional<Source> read(const QMimeData* data);

} // namespace SlotDrag
