#include "widgets/FoldedCompleter.h"

#include "database/TextFolding.h"

#include <QComboBox>
#include <QIdentityProxyModel>
#include <QLineEdit>

namespace {

constexpr int FoldedRole = Qt::UserRole + 0x464f;
// A completion path that no folded row begins with: folding reads whole characters, and a lone
// surrogate is none.
const QString NoRowBegins = QString(QChar(0xD800));

QString composed(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

// The box's rows, each also as its folded text.
class FoldedRows : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == FoldedRole)
            return TextFolding::folded(composed(QIdentityProxyModel::data(index, Qt::DisplayRole).toString()));
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

FoldedCompleter::FoldedCompleter(QComboBox* box)
    : QCompleter(box)
    , m_box(box)
{
    auto* rows = new FoldedRows(this);
    rows->setSourceModel(box->model());
    setModel(rows);
    setCompletionColumn(box->modelColumn());
    setCompletionRole(FoldedRole);
    setCaseSensitivity(Qt::CaseSensitive); // both sides are folded already
    setCompletionMode(QCompleter::InlineCompletion);
}

void FoldedCompleter::install(QComboBox* box)
{
    Q_ASSERT(box->isEditable());
    auto* completer = new FoldedCompleter(box);
    box->setCompleter(completer);
    connect(box->lineEdit(), &QLineEdit::editingFinished, completer, &FoldedCompleter::chooseTypedRow);
}

QString FoldedCompleter::foldedText(const QString& text)
{
    return TextFolding::folded(composed(text));
}

// A text that several rows begin with completes to none of them: the completion would pick a
// row the user has not told apart (an Rh sign never typed).
QStringList FoldedCompleter::splitPath(const QString& path) const
{
    const QString folded = foldedText(path);
    const QAbstractItemModel* rows = model();
    QString onlyRow;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QString candidate = rows->index(row, completionColumn()).data(FoldedRole).toString();
        if (!candidate.startsWith(folded) || candidate == onlyRow)
            continue;
        if (!onlyRow.isNull())
            return {NoRowBegins};
        onlyRow = candidate;
    }
    return {folded};
}

// The inline completion keeps the typed characters and appends the row from the same position
// on: both must count their characters composed.
QString FoldedCompleter::pathFromIndex(const QModelIndex& index) const
{
    return composed(index.data(Qt::DisplayRole).toString());
}

void FoldedCompleter::chooseTypedRow()
{
    const QString typed = m_box->currentText();
    if (typed.isEmpty())
        return;
    const QString folded = foldedText(typed);
    for (int row = 0; row < m_box->count(); ++row) {
        const QString spelling = composed(m_box->itemText(row));
        if (TextFolding::folded(spelling) != folded)
            continue;
        m_box->setCurrentIndex(row);
        if (m_box->currentText() != spelling)
            m_box->setEditText(spelling);
        return;
    }
}
