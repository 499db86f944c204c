#pragma once

#include "platform/pdf/DynaPDFMBS.h"

#include <QList>
#include <QString>

// A document that keeps every error and warning raised on it, and answers each with the next
// scripted answer (0, go on, when none is left).
class RecordingDocument final : public pdf::DynaPDFMBS {
public:
    struct Raised {
        pdf::ErrorCode code;
        QString message;
        bool warning;
    };

    int Event_Error(int ErrCode, const QString& ErrMessage, int ErrType) override
    {
        raised.append({pdf::ErrorCode(ErrCode), ErrMessage, (ErrType & pdf::WarningFlag) != 0});
        return answers.isEmpty() ? 0 : answers.takeFirst();
    }

    QList<Raised> raised;
    QList<int> answers;
};
