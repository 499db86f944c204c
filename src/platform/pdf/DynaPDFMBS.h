#pragma once

#include "platform/pdf/PdfError.h"
#include "platform/pdf/TextRuns.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace pdf {

class DynaPDFTableMBS;
class TextBox;

// A PDF document with the operations, names and arguments of the PDF library the layouts are
// written against. Pages are US Letter (612 × 792 points) and measured in points from their
// top-left corner. Drawing goes to the page that Append opened; CloseFile lays the template pages
// under their pages, writes the document information and the form-field values, and writes the
// output file whole.
//
// Every failure the layer can detect is raised through Event_Error with a code of PdfError.h, a
// message, and WarningFlag in the type for a warning. An error fails the call whatever the
// answer. A warning comes with a way to go on (a substitute font, a repaired file): answered 0 the
// call goes on that way, answered −1 it fails.
class DynaPDFMBS {
public:
    // SetPageFormat's US Letter portrait; the only page format.
    static constexpr int LetterFormat = 19;
    // SetPageCoords' top-down coordinates; the only coordinate system.
    static constexpr int TopDownCoordinates = 1;
    // SetViewerPreferences' flag that makes the viewer show the title instead of the file name.
    static constexpr int DisplayDocTitle = 32;
    // No text runs closer than this to the page's right edge, whatever width its layout asks for,
    // nor does a text that flows on to further pages come closer to the bottom edge.
    static constexpr double PageMargin = 18;

    DynaPDFMBS();
    virtual ~DynaPDFMBS();
    DynaPDFMBS(const DynaPDFMBS&) = delete;
    DynaPDFMBS& operator=(const DynaPDFMBS&) = delete;

    // The library's error event: 0 goes on, −1 stops the failing operation.
    virtual int Event_Error(int ErrCode, const QString& ErrMessage, int ErrType) = 0;

    // The document. CreateNewPDF claims the output file at once (an earlier file of that name is
    // removed); without a file, or when the file cannot be claimed, the document is built in
    // memory and OpenOutputFile can name the file later. CloseFile writes the file and ends the
    // document; it returns false when nothing was written, also when no output file was named
    // (that failure was reported where it happened).
    bool CreateNewPDF(const QString& OutPDF = QString());
    bool OpenOutputFile(const QString& OutPDF);
    bool HaveOpenDoc() const;
    bool CloseFile();

    // Entries 0 author, 1 creator, 3 producer, 4 subject, 5 title.
    bool SetDocInfo(int DInfo, const QString& Value);
    bool SetViewerPreferences(int Value, int AddVal);
    bool SetPageCoords(int Value);
    bool SetPageFormat(int Value);
    // Pictures larger than this resolution in their box are scaled down to it when inserted.
    bool SetResolution(int Value);
    // Qt writes new images its own way, with Flate compression and in RGB, and imports always
    // take everything, forms included: these settings change nothing.
    void SetSaveNewImageFormat(bool) {}
    void SetCompressionFilter(int) {}
    void SetColorSpace(int) {}
    void SetImportFlags(int) {}

    // Pages. Append ends an open page first. GetPageWidth and GetPageHeight give the size of the
    // drawn pages, the page format's.
    bool Append();
    bool EndPage();
    // Opens a page again: a page of imported pages, or the last drawn page.
    bool EditPage(int PageNum);
    double GetPageWidth() const;
    double GetPageHeight() const;
    // The text area of the library's automatic page breaks; nothing here flows text into it.
    void SetTextRect(double, double, double, double) {}

    // Imports. OpenImportFile gives 0, or a negative value when the file cannot be used.
    // ImportPageEx lays page PageNum of the import file under the open page; ImportPDFFile takes
    // every page of the import file, with its form fields, as the pages of an empty document, at
    // their own size. Both give a negative value on failure.
    int OpenImportFile(const QString& FileName, int PwdType, const QString& Password);
    int ImportPageEx(int PageNum, double ScaleX, double ScaleY);
    int ImportPDFFile(int DestPage, double ScaleX, double ScaleY);

    // Fonts and text. Qt embeds every font as a subset and writes Unicode text, so Embed and CP
    // change nothing. A name that is not installed is a warning; going on uses the fallback face.
    bool AddFontSearchPath(const QString& Path, bool Recursive);
    bool SetFont(const QString& Name, int Style, double Size, bool Embed, int CP);
    // Align 0 left, 1 centred, 2 right, 3 justified. See TextBox for wrapping and for text that
    // does not fit; a box is cut 18 points before the page's right edge.
    bool WriteFTextEx(double PosX, double PosY, double Width, double Height, int Align, const QString& Text);

    // The width of Text's widest line in the font set last, laid out as WriteFTextEx lays it out in
    // a box as wide as the page; −1 on failure.
    double GetTextWidth(const QString& Text);
    // The height of all of Text's lines in the font set last, laid out as WriteFTextEx lays it out
    // in a box at PosX, Width wide; −1 on failure.
    double GetFTextHeight(double PosX, double Width, int Align, const QString& Text);

    // Lays Text out as WriteFTextEx does and draws its lines from FirstLine on, that line's top at
    // PosY: the first of them whenever it ends 18 points above the page's bottom edge, each further
    // one while it also ends above Bottom. Gives the index of the first line not drawn (the line count when
    // all were drawn), or −1 on failure; LineCount, when given, receives the text's line count.
    int WriteFTextLines(double PosX, double PosY, double Width, int Align, const QString& Text, int FirstLine,
                        double Bottom, int* LineCount = nullptr);
    // What WriteFTextLines would draw with the same arguments, drawing nothing: the index of the
    // first line it would not draw, or −1 on failure. Lines receives the band each line it would
    // draw takes (a blank line's band has no width); LineCount, when given, the text's line count;
    // LineTexts, when given, the characters of each line it would draw.
    int FitFTextLines(double PosX, double PosY, double Width, int Align, const QString& Text, int FirstLine,
                      double Bottom, QList<QRectF>* Lines, int* LineCount = nullptr, QStringList* LineTexts = nullptr);
    // What was drawn on the open page so far, in points from the page's top-left corner: one box
    // per text line (as wide as the text's box, as high as the line), picture and stroked path.
    // Empty when no page is open.
    QList<QRectF> DrawnOnPage() const;
    // Whether a text, picture or stroked path was drawn on any page of the open document; pages of
    // an import file laid under do not count.
    bool DrawnOnAnyPage() const;

    // A text of runs, each in its own font and alignment, taken literally: no run is read as a
    // command. Lines wrap at the box's width; a line that would pass the box's bottom continues at
    // the box's top on a new page, so a long text takes as many pages as it needs. PageItems, when
    // given, draws on each such page before the text goes on (the page's heading); the text goes
    // on below what it drew, at the box's top at the highest.
    bool WriteTextRuns(double PosX, double PosY, double Width, double Height, const QList<TextRun>& Runs,
                       const std::function<void()>& PageItems = {});
    // Graphics. The picture is stretched to the box.
    bool InsertPicture(const QImage& Picture, double PosX, double PosY, double ScaleWidth, double ScaleHeight);
    static quint32 RGB(int R, int G, int B);
    bool SetStrokeColor(quint32 Color);
    bool SetLineWidth(double Value);
    // Dash and gap lengths in points separated by blanks ("3 2"), brackets allowed, not all 0;
    // empty is solid.
    bool SetLineDashPattern(const QString& Dash, int Phase);
    bool MoveTo(double PosX, double PosY);
    bool LineTo(double PosX, double PosY);
    // Strokes the path of MoveTo and LineTo with flat ends, then starts a new path.
    bool StrokePath();

    // A table to be drawn on this document; none when the arguments are invalid. AllocRows is
    // only a capacity hint: the rows are those of AddRow.
    std::unique_ptr<DynaPDFTableMBS> CreateTable(int AllocRows, int NumCols, double Width, double DefRowHeight);

    // Form fields of imported pages. FindFieldAnsi gives the field's index, or −1 when there is no
    // field of that name (not an error). SetTextFieldValue's Align is 0 left, 1 centred, 2 right.
    int FindFieldAnsi(const QString& Name) const;
    bool SetTextFieldValue(int Field, const QString& Value, const QString& DefValue, int Align);

protected:
    // Called while a drawn page is still open, right before EndPage or Append ends it: what a
    // document keeps back until its page is complete is drawn here.
    virtual void PageEnding() {}

private:
    friend class DynaPDFTableMBS;

    // What one document, from CreateNewPDF to CloseFile, holds.
    struct Document;

    // Raise through Event_Error. raiseWarning is true when the caller may go on.
    void raiseError(ErrorCode code, const QString& message);
    bool raiseWarning(ErrorCode code, const QString& message);

    // The open document; none, reported, when there is none.
    Document* requireDocument(const char* operation);
    // The painter of the open drawn page; none, reported, when there is no such page.
    QPainter* drawingPainter(const char* operation);
    // What writing or measuring a text in a box needs: the page's painter and Align as Qt's. The
    // error is raised, and nothing given, without an open page or a font, or for an Align not 0–3.
    struct TextSetting {
        QPainter* painter;
        Qt::Alignment alignment;
    };
    std::optional<TextSetting> textSetting(const char* operation, int Align);
    // Text laid out for drawing or measuring its lines from one on (WriteFTextLines,
    // FitFTextLines), with the page's painter; no box, the error raised, where it cannot be.
    struct LaidOutLines {
        std::shared_ptr<const TextBox> box;
        QPainter* painter = nullptr;
    };
    LaidOutLines layOutLines(const char* operation, double PosX, double Width, int Align, const QString& Text,
                             int* LineCount);
    // The family that draws a font name: the fallback, after a warning, when the name is not
    // installed; none when the answer to that warning stops the call.
    std::optional<QString> resolveFamily(const char* operation, const QString& name);
    bool claimOutput(const char* operation, const QString& path);
    // Notes a box of ink on the open page.
    void noteDrawn(const QRectF& box);

    std::unique_ptr<Document> m_document;
};

} // namespace pdf
