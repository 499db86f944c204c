#pragma once

// Which record a set of attachment slots belongs to.
enum class AttachmentFamily {
    History, // slots hc_doc_1 … of the patient's paciente row
    Note,    // slots ne_doc_1 … of the progress note's ne row
};

// Everything in which the slots of the two families differ.
struct AttachmentFamilyTraits {
    const char* prefix; // of the controls' names
    const char* table;
    // The history stores what was typed before a drop stores a file.
    bool dropSavesPage;
    // The insert stores the name as the Windows code page can hold it (the name field shows
    // that name in both families); otherwise the file's own name.
    bool insertStoresConvertedName;
    // A drop shows the slot's view, export and delete buttons; on notes it leaves them.
    bool dropShowsButtons;
    // Shown when an action that writes finds no record; silent when null.
    const char* noRecordMessage;
    // The slot whose delete first takes the keyboard focus from the window, -1 for none.
    int deleteClearsFocus;
};

const AttachmentFamilyTraits& traitsOf(AttachmentFamily family);
