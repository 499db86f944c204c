#pragma once

#include <span>

// The 118 print columns of the `config` row, in the order the print layout settings window
// loads them: the document group, the prescription group, the imaging group with
// `doc_etiqueta`, and last `img_pdf_blob`. Each column names the one holder that keeps it in the
// window, so loading, saving and clearing walk the same list and no column reaches another's
// holder.
struct PrintColumn {
    enum class Kind {
        Field,   // a single-line text field named as the column
        Area,    // a multi-line text area named as the column
        Flag,    // a window property named as the column, kept in step with a check box
        Carried, // a window property named as the column that no control edits
        Picture, // a BLOB shown in a hidden preview; never written
    };

    const char* name;
    Kind kind;
    // The check box of a flag, the preview canvas of a picture; null for the other kinds.
    const char* control = nullptr;

    bool isText() const { return kind != Kind::Picture; }
    bool isProperty() const { return kind == Kind::Flag || kind == Kind::Carried; }
};

namespace PrintColumns {

std::span<const PrintColumn> all();

} // namespace PrintColumns
