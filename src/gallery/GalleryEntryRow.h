#pragma once

#include <QString>

// The statements of the gallery page that must not read the pictures. A gallery row holds its
// picture whole (a camera's takes megabytes), and SQLite reads every cell it is asked for; the
// file name and the category are stored after the picture, so reaching them walks every page the
// picture fills. The page reads an entry on the background reader only.
namespace GalleryEntryRow {

// The entry's texts and, as "foto_length", the length of its stored picture, which the engine
// answers from the row's header without reading it; the key bound to its one placeholder.
QString textsStatement();

// The entry's stored picture, the key bound to its one placeholder.
QString pictureStatement();

} // namespace GalleryEntryRow
