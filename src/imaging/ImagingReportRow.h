#pragma once

#include "database/BlobTarget.h"
#include "database/RecordSet.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

class QelDatabase;

// The statements of the imaging page that must not read the pictures. A report row holds up to
// ten full-size JPEG files, and SQLite reads every cell it is asked for: the list and the
// stores name only the columns they need.
namespace ImagingReportRow {

QString pictureColumn(int slot); // img_foto1 … img_foto10, slot 0 to 9
QString nameColumn(int slot);    // img1n … img10n
QString commentColumn(int slot); // img1com … img10com

// The picture column of slot 0 … 9 of the report `reportKey`, and back: the report and slot of
// an imaging picture column, none for any other column.
BlobTarget pictureTarget(const QString& reportKey, int slot);
BlobTarget row(const QString& reportKey); // the report's row as a whole
std::optional<std::pair<QString, int>> slotOf(const BlobTarget& target);

// The column of the shown row that holds the length of slot 0 … 9's stored bytes.
QString storedLengthColumn(int slot); // img_foto1_length … img_foto10_length

// The statement that reads the report's row as the page shows it: every column but the pictures,
// and for each picture the length of its stored bytes, which the engine answers without reading
// them. The texts are stored after the pictures, so reaching them walks the pages the pictures
// fill: run by the background reader only, the report bound to its one placeholder.
QString shownStatement();

// The statement that reads the stored bytes of the pictures of the slots `wanted`, in that
// order, of the report bound to its one placeholder: run by the background reader only.
QString picturesStatement(const QList<int>& wanted);

// Exchanges what two slots store, each picture with its file name and comment, in one statement
// within the engine, so that no picture is read here and none is ever stored beside another's
// comment.
bool exchangeSlots(QelDatabase& database, const QString& reportKey, int slot, int otherSlot);

// The patient's reports whose date or title begins with `term`, as BuscarImagenes orders them,
// with their key, number, date and title only.
std::optional<RecordSet> list(QelDatabase& database, const QString& patientId, const QString& term);

} // namespace ImagingReportRow
