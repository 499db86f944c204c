#pragma once

#include <QObject>
#include <QString>

class QProgressDialog;
class QWidget;

namespace platform {

// The progress of long work running away from the window's thread: a bar over `owner` with what
// is under way and, where stopping is safe, a "Cancelar" button; the application draws on. Its dialog is named "Progreso"; it goes with this object.
class ProgressDialog : public QObject {
    Q_OBJECT
public:
    ProgressDialog(QWidget* owner, const QString& title, const QString& text, bool cancellable);
    ~ProgressDialog() override;

    // A percent below 0 shows a bar that only says the work goes on.
    void setPercent(int percent);
    void setText(const QString& text);
    // Takes the "Cancelar" button away once stopping is no longer safe.
    void forbidCancel();

signals:
    void cancelled();

private:
    QProgressDialog* m_dialog;
};

} // namespace platform
