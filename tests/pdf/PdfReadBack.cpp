/*
 * Reads a finished PDF back for the tests to compare, mostly through Poppler and, for picture
 * sizes, through qpdf. The constructor loads the document; words() extracts a page's text boxes
 * once and keeps them, and the searches, row sorting and overlap checks are built on that list.
 * Rendered 72 dpi pages and picture sizes are kept likewise, so an object shows the file as it was
 * first read. Pages count from 0, and the methods that ask Poppler need isValid() to be true.
 */
#include "PdfReadBack.h"

#include <poppler-form.h>
#include <poppler-qt6.h>

#include <QFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <algorithm>

// A file that cannot be loaded leaves m_document null instead of throwing, which is what isValid()
// tests.
PdfReadBack::PdfReadBack(const QString& file)
    : m_file(file)
    , m_document(Poppler::Document::load(file))
{
}

// The moves and the destructor are defaulted here, not in the header, because destroying the
// unique_ptr needs the complete Poppler::Document, which the header only declares.
PdfReadBack::PdfReadBack(PdfReadBack&&) noexcept = default;
PdfReadBack& PdfReadBack::operator=(PdfReadBack&&) noexcept = default;
PdfReadBack::~PdfReadBack() = default;

int PdfReadBack::pageCount() const
{
    return m_document->numPages();
}

QSizeF PdfReadBack::pageSize(int page) const
{
    return m_document->page(page)->pageSizeF();
}

QList<PdfReadBack::Word> PdfReadBack::words(int page) const
{
    // A page without words is stored too, as an empty list, so it is not extracted a second time.
    if (const auto read = m_words.constFind(page); read != m_words.cend())
        return *read;
    QList<Word> words;
    for (const std::unique_ptr<Poppler::TextBox>& box : m_document->page(page)->textList())
        words.append({box->text(), box->boundingBox()});
    m_words.insert(page, words);
    return words;
}

QRectF PdfReadBack::boxOf(int page, const QString& word) const
{
    for (const Word& found : words(page)) {
        // The whole text has to match: looking for \"r1c1\" does not find \"r1c10\".
        if (found.text == word)
            return found.box;
    }
    return {};
}

// Keeps the order in which Poppler lists the words; textIn() and wordsInRows() sort them by
// position instead.
QString PdfReadBack::text(int page) const
{
    QStringList texts;
    for (const Word& word : words(page))
        texts << word.text;
    return texts.join(QLatin1Char(' '));
}

QString PdfReadBack::allText() const
{
    QStringList pages;
    for (int page = 0; page < pageCount(); ++page)
        pages << text(page);
    return pages.join(QLatin1Char(' '));
}

QStringList PdfReadBack::overlappingWords() const
{
    // Poppler's word boxes of neighbouring lines may touch; ink over ink overlaps by more.
    constexpr double Hair = 1.5;
    QStringList found;
    for (int page = 0; page < pageCount(); ++page) {
        const QList<Word> all = words(page);
        for (qsizetype i = 0; i < all.size(); ++i) {
            // Starting at i + 1 compares each pair once and no word with itself.
            for (qsizetype j = i + 1; j < all.size(); ++j) {
                const QRectF both = all[i].box.intersected(all[j].box);
                // Both sides must exceed the limit. Words on neighbouring lines may share 30
                // points of width but only 1 of height, and are not counted; boxes that do not
                // meet intersect in an empty rectangle.
                if (both.width() > Hair && both.height() > Hair)
                    found << QStringLiteral("page %1: %2 / %3").arg(page + 1).arg(all[i].text, all[j].text);
            }
        }
    }
    return found;
}

QStringList PdfReadBack::wordsInRows(int page) const
{
    return inRows(words(page));
}

QStringList PdfReadBack::wordsStartingWith(const QString& prefix) const
{
    QStringList found;
    for (int page = 0; page < pageCount(); ++page) {
        for (const QString& word : wordsInRows(page)) {
            if (word.startsWith(prefix))
                found << word;
        }
    }
    return found;
}

QList<PdfReadBack::Word> PdfReadBack::sortedInRows(QList<Word> found)
{
    std::stable_sort(found.begin(), found.end(), [](const Word& a, const Word& b) {
        // Tops are rounded to whole points so that words of one line sort by their left edge:
        // 100.2 and 100.4 are both 100. Comparing with a tolerance instead would not be a
        // consistent order, which the sort requires. Tops such as 100.4 and 100.6 still count as
        // two rows.
        const int aTop = qRound(a.box.top());
        const int bTop = qRound(b.box.top());
        return aTop != bTop ? aTop < bTop : a.box.left() < b.box.left();
    });
    return found;
}

QStringList PdfReadBack::inRows(const QList<Word>& found)
{
    QStringList texts;
    for (const Word& word : sortedInRows(found))
        texts << word.text;
    return texts;
}

QList<PdfReadBack::PlacedWord> PdfReadBack::wordsInReadingOrder() const
{
    QList<PlacedWord> placed;
    for (int page = 0; page < pageCount(); ++page) {
        for (const Word& word : sortedInRows(words(page)))
            placed.append({page, word});
    }
    return placed;
}

QString PdfReadBack::info(const QString& key) const
{
    return m_document->info(key);
}

QStringList PdfReadBack::fontNames() const
{
    QStringList names;
    for (const Poppler::FontInfo& font : m_document->fonts())
        names << font.name();
    return names;
}

std::unique_ptr<Poppler::FormField> PdfReadBack::field(const QString& name) const
{
    for (int page = 0; page < pageCount(); ++page) {
        const std::unique_ptr<Poppler::Page> shown = m_document->page(page);
        // The field is moved out of the page's list, so the caller owns it after the page object
        // is gone.
        for (std::unique_ptr<Poppler::FormField>& found : shown->formFields()) {
            if (found->fullyQualifiedName() == name)
                return std::move(found);
        }
    }
    return {};
}

QString PdfReadBack::fieldText(const QString& name) const
{
    const std::unique_ptr<Poppler::FormField> text = field(name);
    // The cast is unchecked: the name must belong to a text field, not to a check box. A missing
    // field gives the same empty string as a field without a value.
    return text ? static_cast<Poppler::FormFieldText*>(text.get())->text() : QString();
}

Qt::Alignment PdfReadBack::fieldAlignment(const QString& name) const
{
    const std::unique_ptr<Poppler::FormField> text = field(name);
    return text ? static_cast<Poppler::FormFieldText*>(text.get())->textAlignment() : Qt::Alignment();
}

QImage PdfReadBack::render(int page, double dotsPerInch) const
{
    return m_document->page(page)->renderToImage(dotsPerInch, dotsPerInch);
}

QImage PdfReadBack::render(int page, const QRect& pixels, double dotsPerInch) const
{
    // At other resolutions Poppler draws just the requested rectangle, and nothing is kept.
    if (dotsPerInch != 72)
        return m_document->page(page)->renderToImage(dotsPerInch, dotsPerInch, pixels.x(), pixels.y(), pixels.width(),
                                                     pixels.height());
    // The checks of a printout look at one page again and again: each look would draw it anew.
    auto drawn = m_pagesAt72.find(page);
    if (drawn == m_pagesAt72.end())
        drawn = m_pagesAt72.insert(page, render(page));
    // The rectangle can be cut out directly because a kept page has one pixel per point, counted
    // from its top-left corner.
    return drawn->copy(pixels);
}

QList<QSize> PdfReadBack::pictureSizes(int page) const
{
    // Read for every page at once: the file is parsed whole whichever page is asked for.
    if (!m_pictureSizes) {
        // The sizes are gathered in a local list and stored only when complete, so an exception
        // from qpdf on an unreadable file leaves the member unset.
        QPDF pdf;
        pdf.processFile(QFile::encodeName(m_file).constData());
        QList<QList<QSize>> pages;
        for (QPDFPageObjectHelper& shown : QPDFPageDocumentHelper(pdf).getAllPages()) {
            QList<QSize> sizes;
            // These are the images named in the page's resources, so a picture drawn twice under
            // one name counts once.
            for (auto& [name, picture] : shown.getImages()) {
                QPDFObjectHandle dictionary = picture.getDict();
                sizes.append(
                    QSize(int(dictionary.getKey("/Width").getIntValue()), int(dictionary.getKey("/Height").getIntValue())));
            }
            // qpdf hands the images over by resource name, which says nothing about size. Sorting
            // by width and then height gives a fixed order: 50 x 80, 50 x 90, 60 x 10.
            std::sort(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) {
                return a.width() != b.width() ? a.width() < b.width() : a.height() < b.height();
            });
            pages.append(sizes);
        }
        m_pictureSizes = pages;
    }
    // A page number out of range gives an empty list.
    return m_pictureSizes->value(page);
}

QString PdfReadBack::textIn(int page, const QRectF& region) const
{
    QList<Word> found;
    for (const Word& word : words(page)) {
        // Only the top-left corner counts: a word that begins inside the region and runs out of it
        // is taken whole.
        if (region.contains(word.box.topLeft()))
            found << word;
    }
    return inRows(found).join(QLatin1Char(' '));
}

QString PdfReadBack::rowAt(int page, double y, double left, double right) const
{
    // Takes tops from one point above y to four below it: for y = 150, from 149 to 154. Lines set
    // closer together than that would be read as one row.
    return textIn(page, QRectF(left, y - 1, right - left, 5));
}
