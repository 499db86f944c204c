#pragma once

// What the PDF layer reports through DynaPDFMBS::Event_Error: an error code, a message and
// the error type, a set of flags in which WarningFlag marks a warning.
namespace pdf {

inline constexpr int WarningFlag = 0x2000000;

// The codes, one per kind of failure; the message tells the case.
enum class ErrorCode : int {
    DocumentState = 1,   // a call before CreateNewPDF, or a second CreateNewPDF
    NoPage = 2,          // drawing with no drawable page open
    OutputFile = 3,      // the output file cannot be claimed or written
    ImportFile = 4,      // a file to import is missing, unreadable or lacks the page asked for
    FontProblem = 5,     // a font that is not installed, a font folder that cannot be read, a bad size
    EmptyPicture = 6,    // a picture without pixels
    InvalidArgument = 7, // a value the call does not accept
    Assembly = 8,        // the finished document could not be put together
};

} // namespace pdf
