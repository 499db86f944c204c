#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Poppler {
class Document;
class FormField;
}

// A finished PDF read back with Poppler, as a viewer reads it: pages, words and where they stand
// (points from the page's top-left corner), document information, fonts, rendered pixels.
class PdfReadBack {
public:
    struct Word {
        QString text;
        QRectF box;
    };
    struct PlacedWord {
        int page;
        Word word;
    };

    explicit PdfReadBack(const QString& file);
    PdfReadBack(PdfReadBack&&) noexcept;
    PdfReadBack& operator=(PdfReadBack&&) noexcept;
    ~PdfReadBack();

    // False when the file is missing or no PDF.
    bool isValid() const { return m_document != nullptr; }
    int pageCount() const;
    QSizeF pageSize(int page) const;
    QList<Word> words(int page) const;
    // The first word with that text; an empty box when there is none.
    QRectF boxOf(int page, const QString& word) const;
    // The page's words in reading order, joined by blanks.
    QString text(int page) const;
    // The words whose tops lie within `region` of the page, row by row, joined by blanks.
    QString textIn(int page, const QRectF& region) const;
    // The row of words standing at y (within a few points), from `left` rightwards.
    QString rowAt(int page, double y, double left = 0, double right = 612) const;
    // The page's words line by line from the top, each line from the left.
    QStringList wordsInRows(int page) const;
    // Every page's words, page after page, each page's line by line from the top, each line from
    // the left.
    QList<PlacedWord> wordsInReadingOrder() const;
    // Every page's text, page after page.
    QString allText() const;
    // Every page's words that start with `prefix`, page after page, each page's line by line.
    QStringList wordsStartingWith(const QString& prefix) const;
    // The pairs of words on one page whose boxes overlap by more than a hair, as "page N: a / b";
    // none when no item is printed over another.
    QStringList overlappingWords() const;
    QString info(const QString& key) const;
    QStringList fontNames() const;
    // The value of a text field.
    QString fieldText(const QString& name) const;
    // The horizontal alignment of a text field's value.
    Qt::Alignment fieldAlignment(const QString& name) const;
    // The page rendered, by default at 72 dpi: one pixel per point.
    QImage render(int page, double dotsPerInch = 72) const;
    // Only the part `pixels` of it, in pixels of that resolution: far quicker than the whole page,
    // and at 72 dpi cut from the page drawn once.
    QImage render(int page, const QRect& pixels, double dotsPerInch = 72) const;
    // The pixel sizes of the pictures the page draws, read with qpdf, smallest first.
    QList<QSize> pictureSizes(int page) const;

private:
    // The form field of that fully qualified name; none when there is none.
    std::unique_ptr<Poppler::FormField> field(const QString& name) const;
    // The words top row first, each row from the left.
    static QList<Word> sortedInRows(QList<Word> found);
    static QStringList inRows(const QList<Word>& found);

    QString m_file;
    std::unique_ptr<Poppler::Document> m_document;
    // Each page's words as first read: a long printout's checks ask for them again and again.
    mutable QHash<int, QList<Word>> m_words;
    // Likewise each page drawn at 72 dpi, and the pictures it draws.
    mutable QHash<int, QImage> m_pagesAt72;
    mutable std::optional<QList<QList<QSize>>> m_pictureSizes;
};
