#include "widgets/FoldedCompleter.h"

#include "database/TextFolding.h"

#include <QComboBox>
#include <QIdentityProxyModel>
#include <QLineEdit>

namespace {

constexpr int FoldedRole = Qt::UserRole + 0x464f;

// The box's rows, each also as its folded text.
class FoldedRows : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == FoldedRole)
            return TextFolding::folded(QIdentityProxyModel::data(index, Qt::DisplayRole).toString());
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

FoldedCompleter::FoldedCompleter(QComboBox* box)
    : QCompleter(box)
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
    box->setCompleter(new FoldedCompleter(box));
}

QStringList FoldedCompleter::splitPath(const QString& path) const
{
    return {TextFolding::folded(path)};
}

QString FoldedCompleter::pathFromIndex(const QModelIndex& index) const
{
    return index.data(Qt::DisplayRole).toString();
}
